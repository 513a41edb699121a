#include "puzzle/delaunay_triangulation.hpp"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

namespace vistaloom {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;

}  // namespace

std::vector<DelaunayTriangulation::Triangle> DelaunayTriangulation::Triangulate(
    const std::vector<glm::vec2>& points) {
    Delaunay triangulation;
    // One by one, each located from the face of the previous insertion: the range insert would
    // reorder the points by a spatial sort, and insertion order is what fixes the face order.
    Delaunay::Face_handle hint;
    for (const glm::vec2& p : points) {
        Delaunay::Vertex_handle v = triangulation.insert(Kernel::Point_2(p.x, p.y), hint);
        hint = v->face();
    }

    std::vector<Triangle> triangles;
    triangles.reserve(triangulation.number_of_faces());
    for (auto face = triangulation.finite_faces_begin(); face != triangulation.finite_faces_end();
         ++face) {
        Triangle triangle;
        for (int i = 0; i < 3; ++i) {
            const Kernel::Point_2& p = face->vertex(i)->point();
            triangle[static_cast<size_t>(i)] =
                glm::vec2(static_cast<float>(p.x()), static_cast<float>(p.y()));
        }
        triangles.push_back(triangle);
    }
    return triangles;
}

}  // namespace vistaloom
