/*
 * Builds sprites and converts their pixel rectangle into texture coordinates.
 */
#include "engine/render/sprite.hpp"

#include <stdexcept>

namespace vistaloom {

Sprite::Sprite(std::shared_ptr<Texture> spriteTexture, glm::vec4 spriteRect, float unitPixels,
               glm::vec2 spritePivot)
    : texture(std::move(spriteTexture)),
      rect(spriteRect),
      pixelsPerUnit(unitPixels),
      pivot(spritePivot) {
    // Written as a negated test so that NaN is rejected along with zero and negatives; Size
    // divides by this value.
    if (!(pixelsPerUnit > 0)) {
        throw std::invalid_argument("Sprite: pixels per unit must be positive");
    }
}

// Without a texture the rectangle is one pixel square, 0.01 world units at 100 pixels per unit.
Sprite::Sprite(std::shared_ptr<Texture> spriteTexture, float unitPixels)
    : Sprite(spriteTexture,
             {0, 0, spriteTexture ? spriteTexture->Width() : 1,
              spriteTexture ? spriteTexture->Height() : 1},
             unitPixels) {}

glm::vec2 Sprite::UvMin() const {
    if (!texture) {
        return {0, 0};
    }
    return glm::vec2(rect.x, rect.y) / glm::vec2(texture->Width(), texture->Height());
}

glm::vec2 Sprite::UvMax() const {
    if (!texture) {
        return {1, 1};
    }
    // On a texture 256 wide, a rectangle at x 64 with width 128 runs from u 0.25 to 0.75.
    return glm::vec2(rect.x + rect.z, rect.y + rect.w) /
           glm::vec2(texture->Width(), texture->Height());
}

}  // namespace vistaloom
