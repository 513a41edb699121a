/*
 * Publishes the game's state and the places of its controls to the page's script on every Update.
 * Update first sends the plain values through Report, which replaces the whole Module.vistaloom
 * object, and then ReportTargets adds the controls to that new object one by one. Because the old
 * targets vanish with the old object, a control that does not exist in this frame has no entry,
 * instead of a stale one.
 */
#include "app/web/page_report.hpp"

#include <emscripten/emscripten.h>

#include "engine/input/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "gallery/level_button.hpp"
#include "game/game.hpp"
#include "mypictures/difficulty_popup.hpp"
#include "mypictures/my_pictures.hpp"
#include "mypictures/my_pictures_shelf.hpp"
#include "popups/popup_manager.hpp"
#include "popups/quit_popup.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {
namespace {

// clang-format off
EM_JS(void, Report, (double frame, int theme, int picture, int popups, int won, double turnX,
                     double turnY, double turnZ, int myPicture, int myPictureCount), {
    Module.vistaloom = { frame: frame, theme: theme, picture: picture, popups: popups,
                         won: won !== 0, turn: [turnX, turnY, turnZ], myPicture: myPicture,
                         myPictureCount: myPictureCount };
});

// The centre of a control in drawing-buffer pixels (origin bottom-left) into CSS pixels of the
// page (origin top-left).
EM_JS(void, ReportTargetAt, (const char* name, double x, double y, int ready), {
    const canvas = document.querySelector("#canvas");
    const box = canvas.getBoundingClientRect();
    Module.vistaloom.targets = Module.vistaloom.targets || {};
    Module.vistaloom.targets[UTF8ToString(name)] = {
        x: box.left + x * box.width / canvas.width,
        y: box.top + (canvas.height - y) * box.height / canvas.height,
        ready: ready !== 0,
    };
});
// clang-format on

// Canvas units to screen pixels for the UI object `object` is on.
float ScaleOf(const GameObject& object) {
    // Without a canvas above the object the factor is 1, so its units are taken as pixels.
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

// Reports `control` under `name` when there is one; `within` is the list it scrolls in, if any.
void ReportTarget(const char* name, Selectable* control, const RectTransform* within = nullptr) {
    // Callers may pass null freely: the name is then missing from this frame's targets.
    if (control == nullptr) {
        return;
    }
    GameObject& object = control->GetGameObject();
    const float scale = ScaleOf(object);
    const glm::vec2 centre = RectTransform::Of(object).Rect().Center();
    // The screen is measured in pixels, so the centre is scaled first: at scale 2, a centre of
    // (300, 500) is tested as (600, 1000).
    bool ready =
        object.ActiveInHierarchy() && control->IsInteractable() &&
        UiRect{{0.0f, 0.0f}, glm::vec2(Screen::Width(), Screen::Height())}.Contains(centre * scale);
    // Both sides here are in canvas units, so nothing is scaled. Only the centre counts: a card
    // partly scrolled out is still ready while its centre is inside the list.
    if (within != nullptr) {
        ready = ready && within->Rect().Contains(centre);
    }
    // The position is sent even when the control is not ready. For a buffer 1600 pixels high shown
    // at 800 CSS pixels, y = 400 lands (1600 - 400) * 800 / 1600 = 600 below the canvas's top.
    ReportTargetAt(name, centre.x * scale, centre.y * scale, ready ? 1 : 0);
}

}  // namespace

void PageReport::Update() {
    glm::vec3 turn(0.0f);
    // Stays at zero when there is no object to read the turn from.
    if (playerInputs != nullptr && playerInputs->instantRotate != nullptr) {
        turn = playerInputs->instantRotate->LocalEulerAngles();
    }
    // Missing sources still give numbers: -1 for theme and picture, 0 for the rest.
    Report(static_cast<double>(GetWorld().Clock().frameCount),
           game != nullptr ? game->CurrentThemeId() : -1,
           game != nullptr ? game->CurrentPictureId() : -1,
           popups != nullptr ? popups->PopupsOpen() : 0,
           playerInputs != nullptr && playerInputs->IsWon() ? 1 : 0, turn.x, turn.y, turn.z,
           myPictures != nullptr ? myPictures->PlayingId().value_or(0) : 0,
           myPictures != nullptr ? static_cast<int>(myPictures->Pictures().size()) : 0);
    // Must come after Report, which would otherwise discard the targets just written.
    ReportTargets();
}

void PageReport::ReportTargets() {
    ReportTarget("gallery", galleryButton);
    if (const QuitPopup* quit = GetWorld().FirstComponent<QuitPopup>()) {
        ReportTarget("quit", quit->quitButton);
    }
    if (const DifficultyPopup* popup = GetWorld().FirstComponent<DifficultyPopup>()) {
        ReportTarget("difficultyEasy", popup->easyButton);
        ReportTarget("difficultyNormal", popup->normalButton);
        ReportTarget("difficultyHard", popup->hardButton);
    }
    if (shelf == nullptr) {
        return;
    }
    ReportTarget("addPicture", shelf->AddCard(), galleryList);
    // The emptiness check guards front(), which is undefined on an empty list.
    if (myPictures != nullptr && !myPictures->Pictures().empty()) {
        const LevelButton* card = shelf->CardOf(myPictures->Pictures().front().id);
        ReportTarget("firstOwnPicture", card != nullptr ? card->button : nullptr, galleryList);
    }
}

}  // namespace vistaloom
