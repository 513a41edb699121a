// Base of the components that put triangles in the scene (meshes, sprites, particles). The scene
// drawer hands every active one to the renderer once per frame.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/render/bounds.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class Drawable : public Component {
public:
    int sortingOrder = 0;                      // lower draws first, before depth is considered
    std::string sortingLayerName = "Default";  // kept for authored data; one layer is drawn

    // Queues this frame's triangles; `cameraRotation` turns quads that face the viewer.
    virtual void Submit(Renderer& renderer, const glm::quat& cameraRotation) const = 0;
    // World-space box around what is drawn.
    virtual Bounds GetBounds() const = 0;
};

}  // namespace vistaloom
