#include "app/web/page_report.hpp"

#include <emscripten/emscripten.h>

#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/game.hpp"
#include "popups/popup_manager.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {
namespace {

// clang-format off
EM_JS(void, Report, (double frame, int theme, int picture, int popups, int won, double turnX,
                     double turnY, double turnZ), {
    Module.vistaloom = { frame: frame, theme: theme, picture: picture, popups: popups,
                         won: won !== 0, turn: [turnX, turnY, turnZ] };
});
// clang-format on

}  // namespace

void PageReport::Update() {
    glm::vec3 turn(0.0f);
    if (playerInputs != nullptr && playerInputs->instantRotate != nullptr) {
        turn = playerInputs->instantRotate->LocalEulerAngles();
    }
    Report(static_cast<double>(GetWorld().Clock().frameCount),
           game != nullptr ? game->CurrentThemeId() : -1,
           game != nullptr ? game->CurrentPictureId() : -1,
           popups != nullptr ? popups->PopupsOpen() : 0,
           playerInputs != nullptr && playerInputs->IsWon() ? 1 : 0, turn.x, turn.y, turn.z);
}

}  // namespace vistaloom
