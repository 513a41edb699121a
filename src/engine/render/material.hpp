// How a surface is shaded: one texture times one colour, unlit, alpha-blended, both faces drawn.
// Shared by every renderer that points at it, so all pieces of a picture tint together.
#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/texture.hpp"

namespace vistaloom {

struct Material {
    std::shared_ptr<Texture> texture;  // nullptr draws plain colour
    glm::vec4 color{1, 1, 1, 1};       // straight alpha, multiplied with the texture
    // Screen pixels every triangle grows outward by when drawn, for meshes cut from one picture
    // whose pieces must meet without a crack (EdgeBleed); 0 draws them as they are.
    float edgeBleedPixels = 0.0f;
};

}  // namespace vistaloom
