#include "engine/render/mesh_renderer.hpp"

#include "engine/render/world_bounds.hpp"
#include "engine/scene/transform.hpp"

namespace vistaloom {

void MeshRenderer::Submit(Renderer& renderer, const glm::quat&) const {
    if (!mesh) {
        return;
    }
    static const Material PLAIN;
    renderer.SubmitMesh(*mesh, GetTransform().LocalToWorldMatrix(),
                        sharedMaterial ? *sharedMaterial : PLAIN, sortingOrder);
}

vistaloom::Bounds MeshRenderer::Bounds() const {
    const vistaloom::Bounds local = mesh ? mesh->Bounds() : vistaloom::Bounds{};
    return TransformBounds(local, GetTransform().LocalToWorldMatrix());
}

}  // namespace vistaloom
