// Keeps the HUD clear of the picture in any window shape. The camera fits the picture to the
// screen's height, so in a landscape window the canvas is matched to the height as well: its
// height is then the reference height, as in portrait, and every widget anchored above or below
// the picture keeps its portrait place in the bands the picture leaves free. Portrait screens
// keep the blend the HUD is authored for. Sits on the canvas; checked every frame, so resizes
// and turns are followed.
#pragma once

#include <glm/vec2.hpp>

#include "app/hud_style.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class CanvasScaler;

class HudOrientation : public Component {
public:
    // The scaler to set (set by the builder).
    CanvasScaler* scaler = nullptr;

    // The match factor for a screen of `screenPixels`: the portrait blend, or 1 (height) when the
    // screen is wider than tall.
    static float MatchFor(glm::vec2 screenPixels);

protected:
    void Update() override;
};

}  // namespace vistaloom
