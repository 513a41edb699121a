// The triangulation locates each point from a nearby vertex instead of from the previous
// insertion. What the library builds depends on where a point is located, not on the walk that
// found it, so the triangles must come out exactly as the plain insertion gives them, triangle
// for triangle and corner for corner: that plain insertion is written out here as the reference,
// and compared over random, grid-aligned, collinear, repeated and out-of-hull points.
#include "puzzle/delaunay_triangulation.hpp"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace vistaloom {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;
using Triangle = std::array<glm::vec2, 3>;
using Triangles = std::vector<Triangle>;

// Where the reference located its points once the triangulation had two dimensions.
struct Located {
    int face = 0;
    int edge = 0;
    int vertex = 0;
    int outsideHull = 0;
};

// The insertion the cut's order was fixed with: one point at a time in the given order, each
// located from the face of the previous insertion (the library's insert(point, hint) is exactly
// this locate, then the insert at the located place).
Triangles Reference(const std::vector<glm::vec2>& points, Located& located) {
    Delaunay triangulation;
    Delaunay::Face_handle hint;
    for (const glm::vec2& p : points) {
        const Kernel::Point_2 point(p.x, p.y);
        Delaunay::Locate_type type;
        int index = 0;
        const bool plane = triangulation.dimension() == 2;
        const Delaunay::Face_handle face = triangulation.locate(point, type, index, hint);
        if (plane) {
            located.face += type == Delaunay::FACE;
            located.edge += type == Delaunay::EDGE;
            located.vertex += type == Delaunay::VERTEX;
            located.outsideHull += type == Delaunay::OUTSIDE_CONVEX_HULL;
        }
        hint = triangulation.insert(point, type, face, index)->face();
    }
    Triangles triangles;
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

class Draw {
public:
    explicit Draw(uint64_t seed) : state(seed * 2654435761u + 1) {}
    float operator()(float a, float b) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return a + (b - a) * static_cast<float>(state >> 40) / static_cast<float>(1 << 24);
    }
    int Below(int n) { return static_cast<int>((*this)(0.0f, static_cast<float>(n) - 0.01f)); }

private:
    uint64_t state;
};

std::vector<glm::vec2> Box(glm::vec2 low, glm::vec2 high) {
    return {{low.x, low.y}, {low.x, high.y}, {high.x, high.y}, {high.x, low.y}};
}

// Random points in [low, high], each coordinate rounded to multiples of `step` when it is not 0.
void AddRandom(std::vector<glm::vec2>& points, Draw& draw, int count, glm::vec2 low, glm::vec2 high,
               float step = 0.0f) {
    for (int i = 0; i < count; ++i) {
        glm::vec2 p(draw(low.x, high.x), draw(low.y, high.y));
        if (step > 0.0f) {
            p = glm::vec2(std::round(p.x / step) * step, std::round(p.y / step) * step);
        }
        points.push_back(p);
    }
}

void ExpectAsReference(const std::vector<glm::vec2>& points, const std::string& name,
                       Located& located) {
    const Triangles expected = Reference(points, located);
    Triangles actual;
    for (const auto& corners : DelaunayTriangulation::Triangulate(points)) {
        actual.push_back({points[corners[0]], points[corners[1]], points[corners[2]]});
    }
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(actual[i], expected[i]) << name << ", triangle " << i;
    }
}

TEST(DelaunayTriangulation, TrianglesAsThePlainInsertionGivesThemForRandomPoints) {
    Located located;
    for (int count : {0, 1, 2, 3, 4, 7, 20, 100, 400, 1000, 2500}) {
        for (uint64_t seed = 1; seed <= (count <= 100 ? 12u : 4u); ++seed) {
            Draw draw(seed);
            // As the cut does: the outline corners, then points over the bounds.
            std::vector<glm::vec2> points = Box({-2, -1.5f}, {2, 1.5f});
            AddRandom(points, draw, count, {-2, -1.5f}, {2, 1.5f});
            ExpectAsReference(
                points, "box, " + std::to_string(count) + " points, seed " + std::to_string(seed),
                located);
            // No outline first: the first points make a line, then a growing hull.
            std::vector<glm::vec2> loose;
            AddRandom(loose, draw, count, {-3, -1}, {5, 2});
            ExpectAsReference(
                loose, "loose, " + std::to_string(count) + " points, seed " + std::to_string(seed),
                located);
        }
    }
    EXPECT_GT(located.outsideHull, 100);
}

TEST(DelaunayTriangulation, TrianglesAsThePlainInsertionGivesThemForDegeneratePoints) {
    Located located;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Draw draw(seed);
        // The clipping's thousandth grid, and coarse grids: points on edges, on vertices
        // (repeats), on lines of the outline and of each other.
        for (float step : {0.001f, 0.05f, 0.25f, 1.0f}) {
            for (int count : {30, 300, 1200}) {
                std::vector<glm::vec2> points = Box({-2, -1.5f}, {2, 1.5f});
                AddRandom(points, draw, count, {-2, -1.5f}, {2, 1.5f}, step);
                ExpectAsReference(points,
                                  "grid " + std::to_string(step) + ", " + std::to_string(count) +
                                      " points, seed " + std::to_string(seed),
                                  located);
            }
        }
        // An outline smaller than the bounds: points outside its hull, on grid lines.
        std::vector<glm::vec2> star;
        for (int i = 0; i < 10; ++i) {
            const float radius = i % 2 == 0 ? 2.0f : 0.8f;
            const float angle = static_cast<float>(i) * 0.6283185f;
            star.emplace_back(radius * std::sin(angle), radius * std::cos(angle));
        }
        std::vector<glm::vec2> points = star;
        AddRandom(points, draw, 500, {-4, -4}, {4, 4}, 0.125f);
        ExpectAsReference(points, "star, seed " + std::to_string(seed), located);

        // A whole lattice in a shuffled order, and in rows: cocircular and collinear everywhere.
        std::vector<glm::vec2> lattice;
        for (int y = 0; y <= 24; ++y) {
            for (int x = 0; x <= 31; ++x) {
                lattice.emplace_back(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.5f);
            }
        }
        ExpectAsReference(lattice, "lattice in rows", located);
        for (size_t i = lattice.size() - 1; i > 0; --i) {
            std::swap(lattice[i],
                      lattice[static_cast<size_t>(draw.Below(static_cast<int>(i + 1)))]);
        }
        ExpectAsReference(lattice, "shuffled lattice, seed " + std::to_string(seed), located);

        // Many points on one line before any leaves it, then repeats of earlier points.
        std::vector<glm::vec2> line;
        for (int i = 0; i < 40; ++i) {
            const float t = static_cast<float>(draw.Below(100));
            line.emplace_back(t * 0.1f, t * 0.05f);
        }
        AddRandom(line, draw, 200, {0, -2}, {10, 7}, 0.5f);
        for (int i = 0; i < 100; ++i) {
            line.push_back(line[static_cast<size_t>(draw.Below(static_cast<int>(line.size())))]);
        }
        ExpectAsReference(line, "line first, seed " + std::to_string(seed), located);
    }
    // The cases located differently by the nearby vertex's face were met, many times each.
    EXPECT_GT(located.edge, 1000);
    EXPECT_GT(located.vertex, 1000);
    EXPECT_GT(located.outsideHull, 100);
}

TEST(DelaunayTriangulation, AllPointsOnOneLineOrOnePlaceGiveNoTriangles) {
    Located located;
    std::vector<glm::vec2> line;
    std::vector<glm::vec2> same;
    for (int i = 0; i < 50; ++i) {
        line.emplace_back(static_cast<float>(i % 7), static_cast<float>(i % 7) * 2.0f);
        same.emplace_back(1.5f, -2.0f);
    }
    EXPECT_TRUE(DelaunayTriangulation::Triangulate(line).empty());
    EXPECT_TRUE(DelaunayTriangulation::Triangulate(same).empty());
    EXPECT_TRUE(Reference(line, located).empty());
}

}  // namespace
}  // namespace vistaloom
