// An axis-aligned box (centre and half-size), the shape of mesh and renderer bounds.
#pragma once

#include <glm/vec3.hpp>

namespace vistaloom {

struct Bounds {
    glm::vec3 center{0, 0, 0};
    glm::vec3 extents{0, 0, 0};  // half the size on each axis

    // The box spanning two corners.
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    // Lowest corner.
    glm::vec3 Min() const { return center - extents; }
    // Highest corner.
    glm::vec3 Max() const { return center + extents; }
    // Full size on each axis.
    glm::vec3 Size() const { return extents * 2.0f; }
    // Grows the box to hold `point`.
    void Encapsulate(const glm::vec3& point);
};

}  // namespace vistaloom
