// Draws a mesh at its object's transform with a material that may be shared by many renderers.
#pragma once

#include <memory>

#include "engine/render/drawable.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace vistaloom {

class MeshRenderer : public Cloneable<MeshRenderer, Drawable> {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;

    void Submit(Renderer& renderer, const glm::quat& cameraRotation) const override;
    // The mesh bounds carried into world space (a box around the transformed box).
    Bounds GetBounds() const override;
};

}  // namespace vistaloom
