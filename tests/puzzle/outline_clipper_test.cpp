/*
 * Holds a clipper prepared for one outline against the general polygon library and demands the
 * same polygons, corner by corner and in the same order. A hand-written table covers distinct
 * situations, a triangulated cloud of points sends many triangles through one clipper, and a sweep
 * covers horizontal edges. Each source feeds ExpectSameAsLibrary, whose single-triangle form
 * builds a clipper and hands over to the form that takes a ready one. The random generators have
 * fixed starting states, so a failure repeats.
 */
#include "puzzle/outline_clipper.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "puzzle/clipper_helper.hpp"
#include "puzzle/cut_geometry.hpp"
#include "puzzle/delaunay_triangulation.hpp"

namespace vistaloom {
namespace {

// The shortcut for triangles inside a convex outline must give what the library gives, to the
// bit: the pinned cut hash and the texture coordinates depend on the corners and their order.
void ExpectSameAsLibrary(OutlineClipper& clipper, const std::vector<glm::vec2>& outline,
                         const std::vector<glm::vec2>& corners,
                         const OutlineClipper::Corners& triangle, const char* what) {
    const auto& fast = clipper.Clip(triangle);
    const auto library = ClipperHelper::clip(
        outline, {corners[triangle[0]], corners[triangle[1]], corners[triangle[2]]});
    // The sizes are asserted before the loops index both results by the same number. A failed
    // ASSERT leaves just this helper, so the calling test goes on with its next triangle.
    ASSERT_EQ(fast.size(), library.size()) << what;
    for (std::size_t i = 0; i < fast.size(); ++i) {
        ASSERT_EQ(fast[i].size(), library[i].size()) << what;
        for (std::size_t c = 0; c < fast[i].size(); ++c) {
            EXPECT_EQ(fast[i][c], library[i][c]) << what << " polygon " << i << " corner " << c;
        }
    }
}

void ExpectSameAsLibrary(const std::vector<glm::vec2>& outline,
                         const std::array<glm::vec2, 3>& triangle, const char* what) {
    const std::vector<glm::vec2> corners(triangle.begin(), triangle.end());
    OutlineClipper clipper(outline, corners);
    ExpectSameAsLibrary(clipper, outline, corners, {0, 1, 2}, what);
}

TEST(OutlineClipper, GivesTheLibrarysResultForEveryKindOfTriangle) {
    // Both boxes have the same four corners in opposite directions: this one goes up the left side
    // first, the next along the bottom first.
    const std::vector<glm::vec2> box{{-2, -1.5f}, {-2, 1.5f}, {2, 1.5f}, {2, -1.5f}};
    const std::vector<glm::vec2> boxClockwise{{-2, -1.5f}, {2, -1.5f}, {2, 1.5f}, {-2, 1.5f}};
    // The top side dips to 0.5 at x = 0. The triangle peaking at (0, 1.5) therefore crosses the
    // notch, while the one peaking at (0.1, 0.2) stays below it.
    const std::vector<glm::vec2> concave{{-2, -2}, {-2, 2}, {0, 0.5f}, {2, 2}, {2, -2}};
    struct Case {
        const char* what;
        const std::vector<glm::vec2>& outline;
        // Coordinates are cut towards zero on a grid of a thousandth, so -0.1239 becomes -123, not
        // -124. In the row thinner than the grid, heights 0.1, 0.1002 and 0.1004 become 100 alike
        // and the triangle collapses to a line.
        std::array<glm::vec2, 3> triangle;
    } cases[] = {
        {"inside", box, {{{-0.5f, -0.4f}, {0.7f, -0.3f}, {0.1f, 0.9f}}}},
        {"inside, lowest corner last", box, {{{0.7f, -0.3f}, {0.1f, 0.9f}, {-0.5f, -0.4f}}}},
        {"inside a clockwise outline",
         boxClockwise,
         {{{-0.5f, -0.4f}, {0.7f, -0.3f}, {0.1f, 0.9f}}}},
        {"clockwise triangle", box, {{{-0.5f, -0.4f}, {0.1f, 0.9f}, {0.7f, -0.3f}}}},
        {"corner on the outline's corner", box, {{{-2, -1.5f}, {0.7f, -0.3f}, {0.1f, 0.9f}}}},
        {"edge along a side", box, {{{2, -1.5f}, {2, 1.5f}, {0.1f, 0.2f}}}},
        {"two corners at one height", box, {{{-0.5f, -0.4f}, {0.7f, -0.4f}, {0.1f, 0.9f}}}},
        {"two lowest corners at one height, the right one first",
         box,
         {{{0.7f, -0.4f}, {0.1f, 0.9f}, {-0.5f, -0.4f}}}},
        {"two highest corners at one height", box, {{{0.1f, -0.9f}, {0.7f, 0.4f}, {-0.5f, 0.4f}}}},
        {"edge along the bottom side", box, {{{-2, -1.5f}, {2, -1.5f}, {0.2f, -1.4f}}}},
        {"edge along the top side", box, {{{2, 1.5f}, {-2, 1.5f}, {-0.2f, 1.4f}}}},
        {"negative coordinates truncated",
         box,
         {{{-0.1239f, -0.1001f}, {0.5f, -0.05f}, {0, 0.5f}}}},
        {"crossing the outline", box, {{{1.5f, -0.3f}, {2.6f, 0.1f}, {1.7f, 1.0f}}}},
        {"outside", box, {{{3, 3}, {4, 3}, {3, 4}}}},
        {"thinner than the grid", box, {{{0.1f, 0.1f}, {0.9f, 0.1002f}, {0.5f, 0.1004f}}}},
        {"inside a concave outline", concave, {{{-0.5f, -0.4f}, {0.7f, -0.3f}, {0.1f, 0.2f}}}},
        {"across a concave outline's notch", concave, {{{-1, 0}, {1, 0}, {0, 1.5f}}}},
    };
    for (const Case& c : cases) {
        ExpectSameAsLibrary(c.outline, c.triangle, c.what);
    }
}

TEST(OutlineClipper, GivesTheLibrarysResultForEveryTriangleOfACut) {
    const std::vector<glm::vec2> box = CutGeometry::OutlinePoints({4, 3}, {0.5f, 0}, {});
    std::uint64_t state = 7;
    const RangeDraw draw = [&state](float a, float b) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 24 bits fit a float exactly and give a fraction from 0 to just under 1. At a
        // fraction of one half, a draw from -2 to 3 gives -2 + 5 * 0.5 = 0.5.
        return a + (b - a) * static_cast<float>(state >> 40) / static_cast<float>(1 << 24);
    };
    // Points over a plot larger than the box, so triangles fall inside, across and outside.
    const auto points = CutGeometry::TriangulationPoints(box, {5, 4}, 400, draw);
    // One clipper serves the whole cut, so anything it wrongly kept from an earlier triangle would
    // show up as a difference.
    OutlineClipper clipper(box, points);
    int inside = 0;
    for (const auto& triangle : DelaunayTriangulation::Triangulate(points)) {
        ExpectSameAsLibrary(clipper, box, points, triangle, "cut triangle");
        // One wholly inside is said to be so, with its corners in the library's order.
        OutlineClipper::Corners ordered;
        // The order is read only after a true answer. It must name the same corners, at the same
        // values, as the single polygon from Clip, so the indices can stand in for the clipped
        // result.
        if (clipper.WhollyInside(triangle, ordered)) {
            ++inside;
            const auto& result = clipper.Clip(triangle);
            ASSERT_EQ(result.size(), 1u);
            ASSERT_EQ(result[0].size(), 3u);
            for (std::size_t c = 0; c < 3; ++c) {
                EXPECT_EQ(clipper.Corner(ordered[c]), result[0][c]);
            }
        }
    }
    // Without this floor the block above could pass by never being entered.
    EXPECT_GT(inside, 300);
}

// A triangle with a horizontal edge, on the grid: the library starts it after the right one of
// its two lowest corners, or after its one lowest, whichever outline it lies in.
TEST(OutlineClipper, GivesTheLibrarysResultForTrianglesWithAHorizontalEdge) {
    std::vector<glm::vec2> hexagon;
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * 1.0471976f;
        hexagon.emplace_back(2.0f * std::sin(angle), 2.0f * std::cos(angle));
    }
    const std::vector<std::vector<glm::vec2>> outlines{
        {{-2, -1.5f}, {-2, 1.5f}, {2, 1.5f}, {2, -1.5f}},
        {{-2, -1.5f}, {2, -1.5f}, {2, 1.5f}, {-2, 1.5f}},
        hexagon,
        {{-2, -1.5f}, {2, -1.5f}, {0, 2}},
    };
    std::uint64_t state = 11;
    auto below = [&state](int n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The shift leaves 31 bits, which fit an int, and the remainder lies in 0 to n - 1, so n
        // must be above zero.
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(n));
    };
    // On the grid (a thousandth), with a little more so the truncation keeps the value.
    auto grid = [](int v) { return (static_cast<float>(v) + (v < 0 ? -0.25f : 0.25f)) / 1000.0f; };
    int compared = 0;
    for (const auto& outline : outlines) {
        for (int i = 0; i < 3000; ++i) {
            const int x = below(3600) - 1800;
            const int y = below(2600) - 1300;
            // A third of the triangles are 1 to 6 units wide and another third 1 to 3 units high,
            // where one grid unit changes the shape most. The alternating sign puts the third
            // corner above or below the horizontal edge.
            const int wide = 1 + below(i % 3 == 0 ? 6 : 1500);
            const int high = (1 + below(i % 3 == 1 ? 3 : 1200)) * (i % 2 == 0 ? 1 : -1);
            // The third corner may overhang either end of the edge: a width of 6 gives positions
            // from -11 to 16 along an edge from 0 to 6.
            const int along = below(3 * wide + 10) - wide - 5;
            std::array<glm::vec2, 3> triangle{glm::vec2(grid(x), grid(y)),
                                              glm::vec2(grid(x + wide), grid(y)),
                                              glm::vec2(grid(x + along), grid(y + high))};
            if (high < 0) {
                std::swap(triangle[0], triangle[1]);  // counter-clockwise either way
            }
            // Turning the list by 0 to 2 places keeps its direction and varies which corner comes
            // first.
            std::rotate(triangle.begin(), triangle.begin() + below(3), triangle.end());
            ExpectSameAsLibrary(outline, triangle, "horizontal edge");
            ++compared;
        }
    }
    EXPECT_EQ(compared, 12000);
}

}  // namespace
}  // namespace vistaloom
