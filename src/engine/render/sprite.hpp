// A rectangle of a texture shown as a flat quad: its size in world units is the rectangle's pixel
// size divided by pixels per unit; the pivot (0..1 inside the rectangle) sits on the object.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/texture.hpp"

namespace vistaloom {

class Sprite {
public:
    // `rect` is (x, y, width, height) in texture pixels, origin at the texture's bottom-left.
    Sprite(std::shared_ptr<Texture> texture, glm::vec4 rect, float pixelsPerUnit = 100,
           glm::vec2 pivot = {0.5f, 0.5f});
    // The whole texture.
    explicit Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);

    // The texture shown (may be null: plain colour).
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    // (x, y, width, height) in texture pixels, origin bottom-left.
    glm::vec4 Rect() const { return rect; }
    // Texture pixels per world unit.
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Point of the rectangle (0..1 each way) placed on the object.
    glm::vec2 Pivot() const { return pivot; }
    // Width and height in world units at scale 1.
    glm::vec2 Size() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
    // Texture coordinates of the rectangle's bottom-left corner.
    glm::vec2 UvMin() const;
    // Texture coordinates of the rectangle's top-right corner.
    glm::vec2 UvMax() const;

private:
    std::shared_ptr<Texture> texture;
    glm::vec4 rect;
    float pixelsPerUnit;
    glm::vec2 pivot;
};

}  // namespace vistaloom
