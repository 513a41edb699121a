// Delaunay triangulation of a 2D point set. The implementation is kept in one translation unit
// because the geometry library behind it compiles slowly; this header does not include it.
//
// Order: points are inserted one at a time in the given order, and the triangles come out in the
// library's face iteration order. Both depend only on the insertion sequence, so the same points
// in the same order always give the same triangles in the same order, with the same corner order
// (counter-clockwise). Duplicate points count once (as the first of them); fewer than three
// non-collinear points give no triangles.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace vistaloom {

class DelaunayTriangulation {
public:
    using Corners = std::array<std::uint32_t, 3>;  // indices into the points

    // Triangles of the Delaunay triangulation of `points` (no point inside any circumcircle),
    // each as the indices of its corners.
    static std::vector<Corners> Triangulate(const std::vector<glm::vec2>& points);
};

}  // namespace vistaloom
