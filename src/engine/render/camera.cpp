/*
 * Picks the camera of a world and converts points between screen pixels and world space. Both
 * conversions build a fresh OrthoView, so they follow the latest transform and fields. Pixels
 * divided by the screen size give the view's 0 to 1 viewport, and z passes through as the
 * distance.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/input/screen.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

// At least 1 x 1, so the divisions by the size and the aspect stay finite.
glm::vec2 ScreenSize() {
    return {std::max(Screen::Width(), 1), std::max(Screen::Height(), 1)};
}

}  // namespace

Camera* Camera::Main() {
    World* world = World::Current();
    return world == nullptr ? nullptr : FirstIn(*world);
}

Camera* Camera::FirstIn(World& world) {
    return world.FirstComponent<Camera>();
}

OrthoView Camera::View(float aspect) const {
    OrthoView view;
    view.position = GetTransform().Position();
    view.rotation = GetTransform().Rotation();
    view.orthographicSize = orthographicSize;
    view.aspect = aspect;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.background = backgroundColor;
    return view;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 size = ScreenSize();
    return View(size.x / size.y).ViewportToWorld(glm::vec2(screen) / size, screen.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec2 size = ScreenSize();
    const glm::vec3 viewport = View(size.x / size.y).WorldToViewport(world);
    return {glm::vec2(viewport) * size, viewport.z};
}

}  // namespace vistaloom
