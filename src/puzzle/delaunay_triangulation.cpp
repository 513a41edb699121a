#include "puzzle/delaunay_triangulation.hpp"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace vistaloom {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
// Each vertex knows the index of its point (the first of equal points).
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Kernel>;
using Delaunay = CGAL::Delaunay_triangulation_2<
    Kernel,
    CGAL::Triangulation_data_structure_2<VertexBase, CGAL::Triangulation_face_base_2<Kernel>>>;

// Vertices already inserted, by where they lie: the last one inserted in each cell of a few
// grids over the points' bounds, from about two points per cell (when all are in) halving the
// columns and rows down to one cell. A point's finest non-empty cell gives a vertex close to it,
// whose face starts the locate walk.
class NearbyVertices {
public:
    // A point's cell in the finest grid; in the next grids its column and row halved.
    struct Cell {
        std::uint32_t column = 0;
        std::uint32_t row = 0;
    };

    explicit NearbyVertices(const std::vector<glm::vec2>& points) {
        if (points.empty()) {
            return;
        }
        glm::vec2 low = points.front();
        glm::vec2 high = points.front();
        for (const glm::vec2& p : points) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        origin = low;
        const glm::vec2 size = high - low;
        const float cells = std::max(1.0f, static_cast<float>(points.size()) * 0.5f);
        float cellSide = std::sqrt(size.x * size.y / cells);
        if (!(cellSide > 0.0f)) {  // points on one line (or one point): cells along it
            cellSide = std::max(size.x, size.y) / cells;
        }
        std::uint32_t columns = 1;
        std::uint32_t rows = 1;
        if (cellSide > 0.0f && std::isfinite(cellSide)) {
            columns = static_cast<std::uint32_t>(std::clamp(size.x / cellSide, 1.0f, 4096.0f));
            rows = static_cast<std::uint32_t>(std::clamp(size.y / cellSide, 1.0f, 4096.0f));
        }
        finestColumns = columns;
        finestRows = rows;
        scale = {size.x > 0.0f ? static_cast<float>(columns) / size.x : 0.0f,
                 size.y > 0.0f ? static_cast<float>(rows) / size.y : 0.0f};
        while (true) {
            grids.push_back({columns, std::vector<Delaunay::Vertex_handle>(
                                          static_cast<std::size_t>(columns) * rows)});
            if (columns == 1 && rows == 1) {
                break;
            }
            // (c + 1) / 2 columns hold every column c' / 2 of the grid before.
            columns = (columns + 1) / 2;
            rows = (rows + 1) / 2;
        }
    }

    Cell CellOf(glm::vec2 p) const {
        const glm::vec2 t = (p - origin) * scale;
        return {Index(t.x, finestColumns), Index(t.y, finestRows)};
    }

    // A vertex in the finest grid's cell that holds one, or none while nothing is in.
    Delaunay::Vertex_handle Near(Cell cell) const {
        for (std::size_t level = 0; level < grids.size(); ++level) {
            const Delaunay::Vertex_handle v = grids[level].At(cell, level);
            if (v != Delaunay::Vertex_handle()) {
                return v;
            }
        }
        return {};
    }

    void Add(Cell cell, Delaunay::Vertex_handle v) {
        for (std::size_t level = 0; level < grids.size(); ++level) {
            grids[level].At(cell, level) = v;
        }
    }

private:
    struct Grid {
        std::uint32_t columns;
        std::vector<Delaunay::Vertex_handle> cells;

        Delaunay::Vertex_handle& At(Cell cell, std::size_t level) {
            return cells[static_cast<std::size_t>(cell.row >> level) * columns +
                         (cell.column >> level)];
        }
        const Delaunay::Vertex_handle& At(Cell cell, std::size_t level) const {
            return cells[static_cast<std::size_t>(cell.row >> level) * columns +
                         (cell.column >> level)];
        }
    };

    // Written so a value that is not a number lands in the first cell.
    static std::uint32_t Index(float t, std::uint32_t count) {
        return t > 0.0f
                   ? (t < static_cast<float>(count) ? static_cast<std::uint32_t>(t) : count - 1)
                   : 0;
    }

    glm::vec2 origin{0, 0};
    glm::vec2 scale{0, 0};
    std::uint32_t finestColumns = 1;
    std::uint32_t finestRows = 1;
    std::vector<Grid> grids;
};

}  // namespace

std::vector<DelaunayTriangulation::Corners> DelaunayTriangulation::Triangulate(
    const std::vector<glm::vec2>& points) {
    // At most 2n - 5 triangles for n points. Taken before the library's storage, which is let go
    // on return, so that storage is freed at the top of the heap rather than leaving a hole
    // under the result.
    std::vector<Corners> triangles;
    triangles.reserve(2 * points.size());
    NearbyVertices nearby(points);
    Delaunay triangulation;
    // One by one, in the given order: the range insert would reorder the points by a spatial
    // sort, and insertion order is what fixes the face order. What the library does with a point
    // depends only on where it is located (locate type, face, index), not on the walk that found
    // it. A point inside a face has one answer, and so does a point on a vertex (nothing is
    // inserted), so those are located from a nearby vertex's face: a walk of a few faces. A point
    // on an edge (either face of the edge is an answer) or outside the hull (any face that sees
    // it is) is located as it always was, from the face of the previous insertion, so the walk
    // ends where it always did. tests/puzzle/delaunay_triangulation_test.cpp holds the two
    // together, triangle for triangle.
    Delaunay::Face_handle previous;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = points[i];
        const Kernel::Point_2 point(p.x, p.y);
        Delaunay::Locate_type type;
        int index = 0;
        Delaunay::Face_handle face;
        const NearbyVertices::Cell cell = nearby.CellOf(p);
        const Delaunay::Vertex_handle near = nearby.Near(cell);
        if (triangulation.dimension() == 2 && near != Delaunay::Vertex_handle()) {
            face = triangulation.locate(point, type, index, near->face());
            if (type == Delaunay::EDGE || type == Delaunay::OUTSIDE_CONVEX_HULL) {
                face = triangulation.locate(point, type, index, previous);
            }
        } else {
            face = triangulation.locate(point, type, index, previous);
        }
        const std::size_t before = triangulation.number_of_vertices();
        const Delaunay::Vertex_handle v = triangulation.insert(point, type, face, index);
        if (triangulation.number_of_vertices() != before) {
            v->info() = static_cast<std::uint32_t>(i);
        }
        previous = v->face();
        nearby.Add(cell, v);
    }

    for (auto face = triangulation.finite_faces_begin(); face != triangulation.finite_faces_end();
         ++face) {
        triangles.push_back(
            {face->vertex(0)->info(), face->vertex(1)->info(), face->vertex(2)->info()});
    }
    return triangles;
}

}  // namespace vistaloom
