// How canvas units map to screen pixels: the layout is authored for a reference resolution and
// scaled to the screen, matching its width, its height, or a blend between them (in log space,
// so a blend of 0.5 treats a twice-as-wide screen and a half-as-tall one alike).
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"

namespace vistaloom {

// Sits on the canvas object; the canvas reads it at every layout.
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 = match the width, 1 = match the height; may change at run time.
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit for a screen of `screenPixels`.
    float ScaleFactor(glm::vec2 screenPixels) const;
    // Size of the canvas, in canvas units, for a screen of `screenPixels`.
    glm::vec2 CanvasSize(glm::vec2 screenPixels) const;
};

}  // namespace vistaloom
