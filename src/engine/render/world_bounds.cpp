#include "engine/render/world_bounds.hpp"

#include <glm/vec4.hpp>

namespace vistaloom {

Bounds TransformBounds(const Bounds& local, const glm::mat4& localToWorld) {
    const glm::vec3 centre = glm::vec3(localToWorld * glm::vec4(local.center, 1.0f));
    // Each world axis reaches as far as the absolute projections of the local half-sizes.
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column = glm::vec3(localToWorld[axis]) * local.extents[axis];
        extents += glm::abs(column);
    }
    return {centre, extents};
}

}  // namespace vistaloom
