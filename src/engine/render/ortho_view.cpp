/*
 * Turns an orthographic camera's pose and extents into view and projection matrices, and maps
 * points between viewport and world directly from the same fields. Both paths normalise the
 * rotation first, so a quaternion that has drifted from unit length adds no scale.
 */
#include "engine/render/ortho_view.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace vistaloom {

FrameView OrthoView::ToFrameView() const {
    FrameView frameView;
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    frameView.view = glm::inverse(cameraToWorld);
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect;
    // Camera-space z grows away from the viewer, as GL's normalised depth does: no flip needed.
    glm::mat4 projection(1.0f);
    projection[0][0] = 1.0f / halfWidth;
    projection[1][1] = 1.0f / halfHeight;
    // Maps nearClip to -1 and farClip to 1. With near 1 and far 3 the scale is 1 and the offset
    // -2, so z = 1 gives -1 and z = 3 gives 1.
    projection[2][2] = 2.0f / (farClip - nearClip);
    projection[3][2] = -(farClip + nearClip) / (farClip - nearClip);
    frameView.projection = projection;
    frameView.background = background;
    return frameView;
}

glm::vec3 OrthoView::ViewportToWorld(const glm::vec2& viewport, float depth) const {
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * orthographicSize * aspect,
                          (viewport.y * 2.0f - 1.0f) * orthographicSize, depth);
    return position + glm::normalize(rotation) * local;
}

glm::vec3 OrthoView::WorldToViewport(const glm::vec3& world) const {
    // Undoes ViewportToWorld in reverse order: the position comes off before the rotation is
    // inverted.
    const glm::vec3 local = glm::inverse(glm::normalize(rotation)) * (world - position);
    return {local.x / (orthographicSize * aspect) * 0.5f + 0.5f,
            local.y / orthographicSize * 0.5f + 0.5f, local.z};
}

}  // namespace vistaloom
