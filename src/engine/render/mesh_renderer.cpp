/*
 * Submits a mesh under its object's world matrix and derives its world bounds from that same
 * matrix; without a mesh, nothing is submitted.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/render/world_bounds.hpp"
#include "engine/scene/transform.hpp"

namespace vistaloom {

void MeshRenderer::Submit(Renderer& renderer, const glm::quat&) const {
    if (!mesh) {
        return;
    }
    // One default material, white and untextured, serves all renderers that have none set.
    static const Material PLAIN;
    renderer.SubmitMesh(*mesh, GetTransform().LocalToWorldMatrix(),
                        sharedMaterial ? *sharedMaterial : PLAIN, sortingOrder);
}

Bounds MeshRenderer::GetBounds() const {
    const Bounds local = mesh ? mesh->GetBounds() : Bounds{};
    return TransformBounds(local, GetTransform().LocalToWorldMatrix());
}

}  // namespace vistaloom
