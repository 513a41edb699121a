/*
 * Picks the canvas scaler's match factor from the window's shape on each update.
 */
#include "app/hud_orientation.hpp"

#include "engine/input/screen.hpp"
#include "engine/ui/canvas_scaler.hpp"

namespace vistaloom {

float HudOrientation::MatchFor(glm::vec2 screenPixels) {
    constexpr float MATCH_HEIGHT = 1.0f;
    // 1920 x 1080 gives 1, 1080 x 1920 gives 0.5; a square window counts as portrait.
    return screenPixels.x > screenPixels.y ? MATCH_HEIGHT : HudStyle::MATCH_WIDTH_OR_HEIGHT;
}

void HudOrientation::Update() {
    if (scaler != nullptr) {
        scaler->matchWidthOrHeight =
            MatchFor(glm::vec2(static_cast<float>(Screen::Width()), Screen::Height()));
    }
}

}  // namespace vistaloom
