// Draws a sprite as a textured quad at its object's transform, tinted by a colour with alpha.
#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/drawable.hpp"
#include "engine/render/sprite.hpp"

namespace vistaloom {

class SpriteRenderer : public Cloneable<SpriteRenderer, Drawable> {
public:
    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1, 1, 1, 1};  // straight alpha

    void Submit(Renderer& renderer, const glm::quat& cameraRotation) const override;
    // World box of the quad: with the default centred pivot it is centred on the object, its
    // size the sprite size times the scale.
    Bounds GetBounds() const override;
    // The quad's local box (sprite units, z = 0), before the transform.
    Bounds LocalBounds() const;
};

}  // namespace vistaloom
