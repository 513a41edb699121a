#include "puzzle/outline_clipper.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "puzzle/clipper_helper.hpp"
#include "puzzle/cut_geometry.hpp"
#include "puzzle/delaunay_triangulation.hpp"

namespace vistaloom {
namespace {

// The shortcut for triangles inside a convex outline must give what the library gives, to the
// bit: the pinned cut hash and the texture coordinates depend on the corners and their order.
void ExpectSameAsLibrary(const std::vector<glm::vec2>& outline,
                         const std::array<glm::vec2, 3>& triangle, const char* what) {
    OutlineClipper clipper(outline);
    const auto& fast = clipper.Clip(triangle);
    const auto library = ClipperHelper::clip(outline, {triangle.begin(), triangle.end()});
    ASSERT_EQ(fast.size(), library.size()) << what;
    for (std::size_t i = 0; i < fast.size(); ++i) {
        ASSERT_EQ(fast[i].size(), library[i].size()) << what;
        for (std::size_t c = 0; c < fast[i].size(); ++c) {
            EXPECT_EQ(fast[i][c], library[i][c]) << what << " polygon " << i << " corner " << c;
        }
    }
}

TEST(OutlineClipper, GivesTheLibrarysResultForEveryKindOfTriangle) {
    const std::vector<glm::vec2> box{{-2, -1.5f}, {-2, 1.5f}, {2, 1.5f}, {2, -1.5f}};
    const std::vector<glm::vec2> boxClockwise{{-2, -1.5f}, {2, -1.5f}, {2, 1.5f}, {-2, 1.5f}};
    const std::vector<glm::vec2> concave{{-2, -2}, {-2, 2}, {0, 0.5f}, {2, 2}, {2, -2}};
    struct Case {
        const char* what;
        const std::vector<glm::vec2>& outline;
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
        return a + (b - a) * static_cast<float>(state >> 40) / static_cast<float>(1 << 24);
    };
    // Points over a plot larger than the box, so triangles fall inside, across and outside.
    const auto points = CutGeometry::TriangulationPoints(box, {5, 4}, 400, draw);
    for (const auto& triangle : DelaunayTriangulation::Triangulate(points)) {
        ExpectSameAsLibrary(box, triangle, "cut triangle");
    }
}

}  // namespace
}  // namespace vistaloom
