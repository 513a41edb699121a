// One rectangle of the 2D overlay (UI). Quads are drawn after the scene, in submission order;
// rounded corners, the border and the soft shadow are computed per pixel, so widgets need no
// bitmap art. All lengths are screen pixels with the origin at the bottom-left, y up.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace vistaloom {

class Texture;

struct UiQuad {
    glm::vec2 min, max;                // screen pixels, origin bottom-left, y up
    const Texture* texture = nullptr;  // nullptr = plain colour
    glm::vec2 uvMin{0, 0}, uvMax{1, 1};
    glm::vec4 color{1, 1, 1, 1};  // straight alpha, multiplied with the texture
    float cornerRadius = 0;       // pixels; rounded rectangle by a signed-distance shader
    float borderWidth = 0;        // pixels
    glm::vec4 borderColor{0, 0, 0, 0};
    float shadowSize = 0;  // pixels of soft blur around the rectangle
    glm::vec2 shadowOffset{0, 0};
    glm::vec4 shadowColor{0, 0, 0, 0};
    bool alphaMaskTexture = false;  // texture's red channel is coverage (glyph atlas)
    float sdfSmoothing = 0;         // >0: the texture is a signed-distance glyph atlas
    float rotation = 0;             // radians, counter-clockwise about the rectangle's centre
    glm::vec4 clip{-1e9f, -1e9f, 1e9f,
                   1e9f};  // scissor rectangle in pixels (minx, miny, maxx, maxy)
};

}  // namespace vistaloom
