/*
 * Checks a triangulation through properties that hold whichever diagonals it picks: the number of
 * triangles, corners taken from the input, no triangle without area, and areas that add up to the
 * polygon's own. Area measures both sides of that sum and ignores winding, so clockwise and
 * anticlockwise outlines pass through the same checks.
 */
#include "puzzle/polygon_triangulation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vistaloom {
namespace {

// Shoelace sum: the cross products of neighbouring corners, the last one wrapping to the first,
// add up to twice the signed area. The absolute value drops the sign that the winding gives, so
// both 2 by 2 squares below come out as 4.
double Area(const std::vector<glm::vec2>& polygon) {
    double sum = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(sum) * 0.5;
}

TEST(PolygonTriangulation, ATriangleStaysAsItIs) {
    // The corners run clockwise, and the comparison is exact, so their order has to survive too.
    const std::vector<glm::vec2> triangle{{0, 0}, {0, 1}, {1, 0}};
    const auto result = PolygonTriangulation::Triangulate(triangle);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(std::vector<glm::vec2>(result[0].begin(), result[0].end()), triangle);
    EXPECT_TRUE(PolygonTriangulation::Triangulate({{0, 0}, {1, 1}}).empty());
}

TEST(PolygonTriangulation, LargerPolygonsAreCoveredByCornersMinusTwoTriangles) {
    const std::vector<std::vector<glm::vec2>> polygons = {
        {{0, 0}, {2, 0}, {2, 2}, {0, 2}},                                  // square, anticlockwise
        {{0, 0}, {0, 2}, {2, 2}, {2, 0}},                                  // square, clockwise
        {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},  // U, concave
        {{0, 0}, {0, 2}, {1, 1.1f}, {2, 2}, {2, 0}, {1, 0.9f}},            // bow tie waist
    };
    for (const auto& polygon : polygons) {
        const auto triangles = PolygonTriangulation::Triangulate(polygon);
        ASSERT_EQ(triangles.size(), polygon.size() - 2);
        double sum = 0.0;
        for (const auto& t : triangles) {
            const double area = Area({t[0], t[1], t[2]});
            EXPECT_GT(area, 0.0);
            sum += area;
            for (const glm::vec2& corner : t) {
                EXPECT_NE(std::find(polygon.begin(), polygon.end(), corner), polygon.end());
            }
        }
        // The triangles sum to the polygon's area: with each inside it, none overlaps another.
        EXPECT_NEAR(sum, Area(polygon), 1e-6);
    }
}

}  // namespace
}  // namespace vistaloom
