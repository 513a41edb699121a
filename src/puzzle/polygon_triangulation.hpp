// Splits one clipped piece outline into triangles, so a piece mesh of three corners covers all of
// it: the clipping of a triangle against a concave outline, or against a box smaller than the
// picture, can come back with more than three corners.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <vector>

namespace vistaloom {

class PolygonTriangulation {
public:
    using Triangle = std::array<glm::vec2, 3>;

    // Triangles covering the simple polygon `polygon` (either winding) exactly and without
    // overlap: a triangle comes back as it is, corners in their order; a larger polygon is cut
    // ear by ear, n - 2 triangles for n corners. Fewer than three corners give nothing.
    static std::vector<Triangle> Triangulate(const std::vector<glm::vec2>& polygon);
};

}  // namespace vistaloom
