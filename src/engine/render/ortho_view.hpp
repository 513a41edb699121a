// The view and projection of an orthographic camera looking along its local +Z (left-handed:
// x right, y up, z away from the viewer), as plain maths so tests and tools need no scene.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/render_frame.hpp"

namespace vistaloom {

struct OrthoView {
    glm::vec3 position{0, 0, -10};
    glm::quat rotation{1, 0, 0, 0};
    float orthographicSize = 5;  // half the view height, world units
    float aspect = 1;            // width / height
    float nearClip = 0.3f;       // world units in front of the camera
    float farClip = 1000;
    glm::vec4 background{0, 0, 0, 1};

    // The frame view: world to camera space, then to clip space.
    FrameView ToFrameView() const;
    // World position under a point of the surface given in [0, 1] from the bottom-left, on the
    // plane `depth` units in front of the camera.
    glm::vec3 ViewportToWorld(const glm::vec2& viewport, float depth) const;
    // The inverse: a world point as (viewport x, viewport y, depth in front of the camera).
    glm::vec3 WorldToViewport(const glm::vec3& world) const;
};

}  // namespace vistaloom
