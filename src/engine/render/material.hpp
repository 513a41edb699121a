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
};

}  // namespace vistaloom
