/*
 * Converts the points to CGAL's double coordinates, inserts them as one range and counts the
 * resulting triangles.
 */
#include "delaunay_baseline.hpp"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

namespace vistaloom {

std::size_t DelaunayBaseline::BulkInsertFaces(const std::vector<glm::vec2>& points) {
    using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
    std::vector<Kernel::Point_2> input;
    input.reserve(points.size());
    for (const glm::vec2& p : points) {
        input.emplace_back(p.x, p.y);
    }
    CGAL::Delaunay_triangulation_2<Kernel> triangulation;
    triangulation.insert(input.begin(), input.end());
    // The unbounded outer face is left out: a square's four corners and one point inside give 4.
    return triangulation.number_of_faces();
}

}  // namespace vistaloom
