#include "app/web/page_report.hpp"

#include <emscripten/emscripten.h>

#include <optional>

#include "engine/input/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/game.hpp"
#include "mypictures/my_pictures.hpp"
#include "mypictures/my_pictures_shelf.hpp"
#include "popups/popup_manager.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {
namespace {

// clang-format off
EM_JS(void, Report, (double frame, int theme, int picture, int popups, int won, double turnX,
                     double turnY, double turnZ, int myPicture, int myPictureCount,
                     int addCardShown, double addCardX, double addCardY), {
    Module.vistaloom = { frame: frame, theme: theme, picture: picture, popups: popups,
                         won: won !== 0, turn: [turnX, turnY, turnZ], myPicture: myPicture,
                         myPictureCount: myPictureCount,
                         addCard: addCardShown !== 0 ? [addCardX, addCardY] : null };
});
// clang-format on

// The centre of a shown control in canvas pixels from the top left.
std::optional<glm::vec2> ShownCentre(const Button* control) {
    if (control == nullptr || !control->GetGameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    const Canvas* canvas = control->GetGameObject().GetComponentInParent<Canvas>();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const glm::vec2 centre = RectTransform::Of(control->GetGameObject()).Rect().Center() * scale;
    return glm::vec2(centre.x, static_cast<float>(Screen::Height()) - centre.y);
}

}  // namespace

void PageReport::Update() {
    glm::vec3 turn(0.0f);
    if (playerInputs != nullptr && playerInputs->instantRotate != nullptr) {
        turn = playerInputs->instantRotate->LocalEulerAngles();
    }
    const std::optional<glm::vec2> addCard =
        shelf != nullptr ? ShownCentre(shelf->AddCard()) : std::nullopt;
    Report(static_cast<double>(GetWorld().Clock().frameCount),
           game != nullptr ? game->CurrentThemeId() : -1,
           game != nullptr ? game->CurrentPictureId() : -1,
           popups != nullptr ? popups->PopupsOpen() : 0,
           playerInputs != nullptr && playerInputs->IsWon() ? 1 : 0, turn.x, turn.y, turn.z,
           myPictures != nullptr ? myPictures->PlayingId().value_or(0) : 0,
           myPictures != nullptr ? static_cast<int>(myPictures->Pictures().size()) : 0,
           addCard ? 1 : 0, addCard ? addCard->x : 0.0, addCard ? addCard->y : 0.0);
}

}  // namespace vistaloom
