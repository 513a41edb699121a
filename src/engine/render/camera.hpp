// The orthographic camera: looks along its object's +Z (left-handed: x right, y up, z away from
// the viewer); `orthographicSize` is half the view height in world units and the width follows
// the screen's aspect. Without perspective the scattered pieces line up exactly when upright.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ortho_view.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class World;

class Camera : public Cloneable<Camera> {
public:
    float orthographicSize = 5;                       // half the view height, world units
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 1};  // straight alpha
    float nearClipPlane = 0.3f;                       // world units in front of the camera
    float farClipPlane = 1000;

    // The first enabled camera on an active object of the current world, or null.
    static Camera* Main();
    // The first enabled camera on an active object of `world`, in creation order, or null.
    static Camera* FirstIn(World& world);

    // The view for a surface of this width / height.
    OrthoView View(float aspect) const;
    // A screen point (pixels, origin bottom-left; z = distance in front of the camera) in world
    // space, for a screen of `Screen::Width` x `Screen::Height` pixels.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // A world point as screen pixels (origin bottom-left) and distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
};

}  // namespace vistaloom
