/*
 * Blends the width and height ratios of screen to reference as logarithms, then divides the screen
 * by the result to get the canvas size.
 */
#include "engine/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

namespace vistaloom {

float CanvasScaler::ScaleFactor(glm::vec2 screenPixels) const {
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        // A size of zero has no usable ratio or logarithm; 1 also keeps the division in CanvasSize
        // valid.
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenPixels.x / referenceResolution.x);
    const float logHeight = std::log2(screenPixels.y / referenceResolution.y);
    // A 2160x1920 screen against 1080x1920 has logs 1 and 0; a match of 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 CanvasScaler::CanvasSize(glm::vec2 screenPixels) const {
    return screenPixels / ScaleFactor(screenPixels);
}

}  // namespace vistaloom
