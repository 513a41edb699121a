/*
 * Runs one whole frame on a renderer: begins it with the camera's view, lets each drawable submit
 * itself, then ends it.
 */
#include "engine/render/scene_drawer.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {

void SceneDrawer::Draw(World& world, Renderer& renderer) {
    Camera* camera = Camera::FirstIn(world);
    // At least one pixel each way, so the aspect division never meets zero.
    const glm::ivec2 size = glm::max(renderer.FrameSize(), glm::ivec2(1));
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    if (camera == nullptr) {
        // Still a full frame, because EndFrame is what hands the pending UI quads to Draw.
        renderer.BeginFrame({});
        renderer.EndFrame();
        return;
    }
    renderer.BeginFrame(camera->View(aspect).ToFrameView());
    const glm::quat cameraRotation = camera->GetTransform().Rotation();
    world.ForEachComponent<Drawable>(
        [&](Drawable& drawable) { drawable.Submit(renderer, cameraRotation); });
    renderer.EndFrame();
}

}  // namespace vistaloom
