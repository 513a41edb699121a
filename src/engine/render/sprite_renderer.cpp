/*
 * Builds the sprite's rectangle in local space and hands it to the renderer as two world-space
 * triangles; GetBounds and Submit both start from LocalBounds, so the reported box and the drawn
 * quad stay in step.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/render/world_bounds.hpp"
#include "engine/scene/transform.hpp"

namespace vistaloom {

Bounds SpriteRenderer::LocalBounds() const {
    if (!sprite) {
        return {};
    }
    const glm::vec2 size = sprite->Size();
    // The pivot is a fraction of the size: a 2 x 1 sprite with pivot (0.5, 0.5) spans (-1, -0.5)
    // to (1, 0.5).
    const glm::vec2 low = -sprite->Pivot() * size;
    return Bounds::FromMinMax({low, 0.0f}, {low + size, 0.0f});
}

Bounds SpriteRenderer::GetBounds() const {
    return TransformBounds(LocalBounds(), GetTransform().LocalToWorldMatrix());
}

// The camera rotation is ignored, so the quad keeps its object's orientation.
void SpriteRenderer::Submit(Renderer& renderer, const glm::quat&) const {
    if (!sprite) {
        return;
    }
    const Bounds local = LocalBounds();
    const glm::vec3 low = local.Min();
    const glm::vec3 high = local.Max();
    const glm::vec2 uvLow = sprite->UvMin();
    const glm::vec2 uvHigh = sprite->UvMax();
    const glm::mat4& toWorld = GetTransform().LocalToWorldMatrix();
    auto corner = [&](float x, float y, float u, float v) {
        return WorldVertex{glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)), {u, v}, color};
    };
    const WorldVertex a = corner(low.x, low.y, uvLow.x, uvLow.y);
    const WorldVertex b = corner(high.x, low.y, uvHigh.x, uvLow.y);
    const WorldVertex c = corner(high.x, high.y, uvHigh.x, uvHigh.y);
    const WorldVertex d = corner(low.x, high.y, uvLow.x, uvHigh.y);
    // Both triangles share the diagonal a-c and wind the same way.
    const WorldVertex quad[] = {a, b, c, a, c, d};
    renderer.SubmitTriangles(sprite->GetTexture().get(), quad, 6, sortingOrder);
}

}  // namespace vistaloom
