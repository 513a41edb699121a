/*
 * Chooses between two match values for the canvas scaler from the screen's height over width.
 * Awake finds the scaler and keeps its authored match; Apply then runs there, and from Update when
 * the pixel size differs from the last one handled.
 */
#include "hud/canvas_scale_mode_setter.hpp"

#include "engine/core/log.hpp"
#include "engine/input/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_scaler.hpp"

namespace vistaloom {
namespace {

constexpr float MATCH_HEIGHT = 1.0f;

glm::ivec2 ScreenPixels() {
    return {Screen::Width(), Screen::Height()};
}

}  // namespace

bool CanvasScaleModeSetter::MatchesHeight(glm::vec2 screenPixels) {
    // Exactly 16:9 keeps the authored match: 1920 / 1080 is not below 16 / 9, while 2048 / 1536 =
    // 1.33 is.
    return screenPixels.y / screenPixels.x < TALLEST_MATCHING_HEIGHT;
}

void CanvasScaleModeSetter::Awake() {
    runtime.scaler = GetGameObject().GetComponent<CanvasScaler>();
    if (runtime.scaler == nullptr) {
        LogWarning("CanvasScaleModeSetter on \"", GetGameObject().Name(), "\" finds no scaler");
        return;
    }
    // Has to be read before the first Apply, which may overwrite it.
    runtime.authoredMatch = runtime.scaler->matchWidthOrHeight;
    Apply(ScreenPixels());
}

void CanvasScaleModeSetter::Update() {
    if (runtime.scaler != nullptr && ScreenPixels() != runtime.appliedFor) {
        Apply(ScreenPixels());
    }
}

void CanvasScaleModeSetter::Apply(glm::ivec2 screenPixels) {
    runtime.appliedFor = screenPixels;
    if (MatchesHeight(glm::vec2(screenPixels))) {
        if (runtime.scaler->matchWidthOrHeight != MATCH_HEIGHT) {
            runtime.scaler->matchWidthOrHeight = MATCH_HEIGHT;
            Log("CHANGED");
        }
    } else {
        runtime.scaler->matchWidthOrHeight = runtime.authoredMatch;
    }
}

}  // namespace vistaloom
