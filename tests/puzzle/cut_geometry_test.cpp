/*
 * Tests three layers of the picture cut: the cut itself, the polygon clipping it relies on, and
 * the triangulation beneath. Random numbers enter the cut as a function taking a range, so a test
 * can pass a seeded generator, replay the same cut, and read back which ranges were asked for.
 * Most expected values are worked out by hand from small boxes and triangles. Larger cuts are
 * checked by hash, or by comparing the area of the pieces with the area of the outline.
 */
#include "puzzle/cut_geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <polyclipping/clipper.hpp>

#include "puzzle/clipper_helper.hpp"
#include "puzzle/delaunay_triangulation.hpp"
#include "puzzle/rounded_hash.hpp"

namespace vistaloom {
namespace {

// A small seeded generator so these tests do not depend on the engine's.
class TestDraw {
public:
    // The product is taken in 64 bits, so seeds 42 and 43 start 2654435761 apart, and seed 0
    // starts from 1.
    explicit TestDraw(uint64_t seed) : state(seed * 2654435761u + 1) {}
    // The returned function keeps a pointer to this object, so the object must outlive it.
    // Functions taken from the same object share one state: a second cut carries on the sequence
    // instead of restarting it.
    RangeDraw Fn() {
        return [this](float a, float b) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // The shift keeps the top 24 bits, which a float holds exactly, so unit is at least 0
            // and stays below 1.
            const float unit = static_cast<float>(state >> 40) / static_cast<float>(1 << 24);
            ranges.push_back({a, b});
            return a + (b - a) * unit;
        };
    }
    // One entry per draw, in call order, and never cleared, so tests can match an entry to a point
    // or a piece by its index.
    std::vector<std::pair<float, float>> ranges;

private:
    uint64_t state;
};

// A box centred on the origin whose outline and bounds are the same rectangle: size 4 by 2 gives
// bounds from (-2, -1) to (2, 1). Tests that need the two to differ overwrite the fields
// afterwards.
CutSource BoxSource(glm::vec2 size, int extraPoints) {
    CutSource source;
    source.outline = CutGeometry::OutlinePoints(size, {0, 0}, {});
    source.boxSize = size;
    source.boundsMin = -size * 0.5f;
    source.boundsSize = size;
    source.extraPoints = extraPoints;
    return source;
}

// Pieces are mixed in list order. The z of the vertices is left out; the depth drawn for a piece
// is in position.z, which is mixed.
uint64_t HashPieces(const std::vector<PieceShape>& pieces) {
    RoundedHash hash;
    for (const PieceShape& piece : pieces) {
        for (size_t i = 0; i < 3; ++i) {
            hash.Mix(piece.vertices[i].x);
            hash.Mix(piece.vertices[i].y);
            hash.Mix(piece.uvs[i].x);
            hash.Mix(piece.uvs[i].y);
        }
        hash.Mix(piece.position.x);
        hash.Mix(piece.position.y);
        hash.Mix(piece.position.z);
    }
    return hash.value;
}

// Twice the signed area of the triangle, positive when a, b, c run counter-clockwise: (0, 0), (1,
// 0), (0, 1) gives 1. Callers that want an area take the absolute value and halve it.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(CutGeometry, BoxWithoutExtraPointsIsTwoTrianglesAlongADiagonal) {
    TestDraw draw(7);
    const CutSource source = BoxSource({4, 2}, 0);
    const std::vector<PieceShape> pieces = CutGeometry::Cut(source, draw.Fn());
    ASSERT_EQ(pieces.size(), 2u);

    // At scale one the radius is half the box diagonal, here sqrt(2 * 2 + 1 * 1).
    const float radius = CutGeometry::DepthRadius(source.origScale, source.boxSize);
    EXPECT_FLOAT_EQ(radius, std::sqrt(5.0f));
    ASSERT_EQ(draw.ranges.size(), 2u);  // one depth per piece, no extra points
    float area = 0;
    for (size_t p = 0; p < pieces.size(); ++p) {
        const PieceShape& piece = pieces[p];
        // The depth range ends where the ball's surface stands over the pivot. Half of this box
        // has its centroid at (±2/3, ±1/3), so d2 is 5/9 and h is sqrt(5 - 5/9), about 2.108.
        const float d2 = piece.position.x * piece.position.x + piece.position.y * piece.position.y;
        const float h = std::sqrt(radius * radius - d2);
        // Entry p belonging to piece p also shows that depths are drawn in piece order.
        EXPECT_NEAR(draw.ranges[p].second, h, 1e-4f);
        EXPECT_LE(std::abs(piece.position.z), h + 1e-5f);
        // Every corner is a box corner: the cut runs along a diagonal.
        for (const glm::vec3& v : piece.vertices) {
            const glm::vec2 corner = glm::vec2(piece.position) + glm::vec2(v);
            EXPECT_NEAR(std::abs(corner.x), 2.0f, 1e-3f);
            EXPECT_NEAR(std::abs(corner.y), 1.0f, 1e-3f);
        }
        // The corners are stored relative to the pivot, so a zero sum means that the pivot is the
        // centroid.
        const glm::vec3 sum = piece.vertices[0] + piece.vertices[1] + piece.vertices[2];
        EXPECT_NEAR(glm::length(sum), 0.0f, 1e-5f);
        area += std::abs(Cross(piece.vertices[0], piece.vertices[1], piece.vertices[2])) * 0.5f;
    }
    EXPECT_NEAR(area, 8.0f, 1e-3f);
}

// A triangle on its own would stay one piece. With the centroid (0, (-1 + 1 - 1) / 3) added as a
// fourth point, it splits into three.
TEST(CutGeometry, ThreePointOutlineGainsItsCentroid) {
    TestDraw draw(1);
    const std::vector<glm::vec2> outline{{-1, -1}, {0, 1}, {1, -1}};
    const std::vector<glm::vec2> points =
        CutGeometry::TriangulationPoints(outline, {2, 2}, 0, draw.Fn());
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[3].x, 0.0f, 1e-6f);
    EXPECT_NEAR(points[3].y, -1.0f / 3.0f, 1e-6f);

    CutSource source = BoxSource({2, 2}, 0);
    // Only the outline is replaced; the 2 by 2 bounds still enclose the triangle.
    source.outline = outline;
    EXPECT_EQ(CutGeometry::Cut(source, draw.Fn()).size(), 3u);
}

TEST(CutGeometry, ExtraPointsAreDrawnInThePlotRectangleXThenY) {
    TestDraw draw(3);
    // The outline spans x 3 to 7 and y 4 to 6, clear of the plot rectangle, so ranges that
    // followed the offset would be noticed. Four corners and three extra points make seven, at two
    // draws for each extra point.
    const std::vector<glm::vec2> points = CutGeometry::TriangulationPoints(
        CutGeometry::OutlinePoints({4, 2}, {5, 5}, {}), {4, 2}, 3, draw.Fn());
    ASSERT_EQ(points.size(), 7u);
    ASSERT_EQ(draw.ranges.size(), 6u);
    for (size_t i = 0; i < 6; i += 2) {
        // The plot rectangle is centred on the origin whatever the box offset.
        EXPECT_EQ(draw.ranges[i], std::make_pair(-2.0f, 2.0f));
        EXPECT_EQ(draw.ranges[i + 1], std::make_pair(-1.0f, 1.0f));
    }
}

TEST(CutGeometry, OutlinePathReplacesTheBox) {
    const std::vector<glm::vec2> path{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 2}};
    EXPECT_EQ(CutGeometry::OutlinePoints({4, 4}, {0, 0}, path), path);
    // Size 2 by 4 around (1, 0) spans x 0 to 2 and y -2 to 2. The comparison also fixes the order:
    // clockwise from the lower left corner.
    const std::vector<glm::vec2> box = CutGeometry::OutlinePoints({2, 4}, {1, 0}, {});
    const std::vector<glm::vec2> expected{{0, -2}, {0, 2}, {2, 2}, {2, -2}};
    EXPECT_EQ(box, expected);
}

TEST(CutGeometry, UvsMapTheBoundsOntoTheAtlasRectangle) {
    const glm::vec2 uvMin{0.25f, 0.5f};
    const glm::vec2 uvMax{0.75f, 1.0f};
    struct Case {
        glm::vec2 vertex;
        glm::vec2 uv;
    } cases[] = {
        {{-2, -1}, {0.25f, 0.5f}},
        {{2, 1}, {0.75f, 1.0f}},
        {{0, 0}, {0.5f, 0.75f}},
        {{1, -1}, {0.625f, 0.5f}},
    };
    // For (1, -1), x is (1 + 2) / 4 = 0.75 of the way across, giving 0.25 + 0.75 * 0.5 = 0.625,
    // while y lies on the lower edge and gives 0.5.
    for (const Case& c : cases) {
        const glm::vec2 uv = CutGeometry::CalcUV(c.vertex, {-2, -1}, {4, 2}, uvMin, uvMax);
        EXPECT_NEAR(uv.x, c.uv.x, 1e-6f);
        EXPECT_NEAR(uv.y, c.uv.y, 1e-6f);
    }
}

TEST(CutGeometry, ScaledAndTurnedRootPlacesThePivotsAndWidensTheBall) {
    TestDraw draw(5);
    CutSource source = BoxSource({2, 2}, 0);
    source.origScale = {2, 1, 1};
    source.origRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    source.position = {0.5f, 0, 0};
    const std::vector<PieceShape> pieces = CutGeometry::Cut(source, draw.Fn());
    ASSERT_EQ(pieces.size(), 2u);
    // The scale stretches the half sides 1 and 1 to 2 and 1; the turn does not enter the radius.
    EXPECT_FLOAT_EQ(CutGeometry::DepthRadius(source.origScale, source.boxSize), std::sqrt(5.0f));
    for (const PieceShape& piece : pieces) {
        // Local centroid (cx, cy) lands at position + R90 * (2 cx, cy) = (0.5 - cy, 2 cx).
        const glm::vec2 c =
            CutGeometry::Centroid({glm::vec2(piece.vertices[0]), glm::vec2(piece.vertices[1]),
                                   glm::vec2(piece.vertices[2])});
        EXPECT_NEAR(glm::length(c), 0.0f, 1e-5f);
        // Either half of the box has its local centroid at |cx| = |cy| = 1/3, hence 1/3 in x and
        // 2/3 in y. Turning before scaling would swap these two distances.
        EXPECT_NEAR(std::abs(piece.position.x - 0.5f), 1.0f / 3.0f, 1e-4f);
        EXPECT_NEAR(std::abs(piece.position.y), 2.0f / 3.0f, 1e-4f);
    }
}

TEST(CutGeometry, PieceOutsideTheBallStaysInThePlane) {
    TestDraw draw(9);
    // The point (3, 4) is 5 from the centre and the ball's radius is 2, so there is no depth to
    // draw from. The incoming z of 7 is dropped as well.
    const glm::vec3 p = CutGeometry::DepthScatter({3, 4, 7}, 2.0f, draw.Fn());
    EXPECT_EQ(p, glm::vec3(3, 4, 0));
}

TEST(CutGeometry, FixedDrawsGiveTheSamePiecesPinnedByHash) {
    auto cut = [](uint64_t seed) {
        TestDraw draw(seed);
        CutSource source = BoxSource({3, 4}, 40);
        source.uvMin = {0.1f, 0.2f};
        source.uvMax = {0.6f, 0.9f};
        source.origScale = {1.5f, 1.5f, 1};
        return CutGeometry::Cut(source, draw.Fn());
    };
    const std::vector<PieceShape> first = cut(42);
    // A loose lower bound: each extra point strictly inside the box adds two triangles to the two
    // that the corners make.
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(HashPieces(first), HashPieces(cut(42)));
    EXPECT_NE(HashPieces(first), HashPieces(cut(43)));
    // Comparing two runs cannot show a change that affects both alike; the fixed value can. It
    // depends on the order of the draws, the order of the pieces and the rounding in the hash.
    EXPECT_EQ(HashPieces(first), 18174167195851067634ull) << "golden hash of the seeded cut";
}

// Area of a union of polygons on the clipping's thousandth grid: corners rounded to it, or
// truncated as the clipping does with its input.
double UnionArea(const std::vector<std::vector<glm::vec2>>& polygons, bool truncate = false) {
    ClipperLib::Paths paths;
    for (const auto& polygon : polygons) {
        ClipperLib::Path path;
        for (const glm::vec2& p : polygon) {
            const glm::dvec2 grid = glm::dvec2(p) * ClipperHelper::multiplier;
            path.emplace_back(
                truncate ? static_cast<ClipperLib::cInt>(grid.x) : std::llround(grid.x),
                truncate ? static_cast<ClipperLib::cInt>(grid.y) : std::llround(grid.y));
        }
        paths.push_back(path);
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths merged;
    // Ground covered by several polygons winding the same way counts once here, which is why the
    // coverage test also compares the plain sum of the triangle areas.
    clipper.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double area = 0.0;
    for (const ClipperLib::Path& path : merged) {
        // The area is signed and holes wind the other way, so adding without an absolute value
        // subtracts them.
        area += ClipperLib::Area(path);
    }
    // A thousand grid steps per unit in both directions make a million grid squares per unit of
    // area.
    return area / 1e6;
}

TEST(CutGeometry, PiecesCoverAnyOutlineExactly) {
    std::vector<glm::vec2> star;
    // Ten corners 36 degrees apart, alternating between radius 4 and 1.6, make a five-pointed
    // star. Its notches matter: triangles between the corners can span ground outside the outline,
    // which the cut has to clip away.
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? 4.0f : 1.6f;
        const float angle = static_cast<float>(i) * 0.6283185f;
        star.emplace_back(radius * std::sin(angle), radius * std::cos(angle));
    }
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;
        glm::vec2 boxSize;
        glm::vec2 boxOffset;
    } cases[] = {
        {"L", {{-4, -4}, {-4, 4}, {-1, 4}, {-1, -1}, {4, -1}, {4, -4}}, {8, 8}, {0, 0}},
        {"star", star, {8, 8}, {0, 0}},
        {"box off centre in a larger picture", {}, {4, 3}, {1.5f, -2.0f}},
    };
    for (const Case& c : cases) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            TestDraw draw(seed);
            // The bounds stay 8 by 8 while outline and box are replaced below. The last case then
            // covers x -0.5 to 3.5 and y -3.5 to -0.5, inside the bounds but off their centre.
            CutSource source = BoxSource({8, 8}, 25);
            source.outline = CutGeometry::OutlinePoints(c.boxSize, c.boxOffset, c.path);
            source.boxSize = c.boxSize;
            std::vector<std::vector<glm::vec2>> triangles;
            double sum = 0.0;
            for (const PieceShape& piece : CutGeometry::Cut(source, draw.Fn())) {
                std::vector<glm::vec2> corners;
                for (const glm::vec3& v : piece.vertices) {
                    corners.push_back(glm::vec2(v) + glm::vec2(piece.position));
                }
                sum += std::abs(Cross(corners[0], corners[1], corners[2])) * 0.5;
                triangles.push_back(corners);
            }
            // The outline is truncated because the cut truncates it too. The pieces' corners are
            // already near grid points and get rounded, since a value a hair under 123 steps would
            // otherwise fall to 122.
            const double outline = UnionArea({source.outline}, true);
            // Union and sum both equal to the outline: it is covered, and nothing twice. The
            // tolerance is the rounding of edge crossings to the grid; a lost corner costs
            // percents.
            EXPECT_NEAR(UnionArea(triangles), outline, outline * 5e-4) << c.name << " " << seed;
            EXPECT_NEAR(sum, outline, outline * 5e-4) << c.name << " " << seed;
        }
    }
}

TEST(ClipperHelper, ClipsTrianglesToTheOutline) {
    const std::vector<glm::vec2> box{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    auto area = [](const std::vector<glm::vec2>& polygon) {
        float sum = 0;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const glm::vec2 a = polygon[i];
            // The index wraps so that the last corner joins the first and closes the polygon.
            const glm::vec2 b = polygon[(i + 1) % polygon.size()];
            sum += a.x * b.y - b.x * a.y;
        }
        return std::abs(sum) * 0.5f;
    };
    struct Case {
        std::vector<glm::vec2> triangle;
        size_t polygons;
        // For the last case, legs of 2.5 give 3.125, and the tips beyond x = 1 and y = 1 have legs
        // of 0.5 and take 0.125 each, leaving 2.875.
        float area;
    } cases[] = {
        {{{-0.5f, -0.5f}, {0, 0.5f}, {0.5f, -0.5f}}, 1, 0.5f},  // wholly inside
        {{{2, 2}, {3, 2}, {2, 3}}, 0, 0.0f},                    // wholly outside
        {{{-1, -1}, {1.5f, -1}, {-1, 1.5f}}, 1, 2.875f},        // two corners cut off
    };
    for (const Case& c : cases) {
        const auto result = ClipperHelper::clip(box, c.triangle);
        ASSERT_EQ(result.size(), c.polygons);
        if (c.polygons > 0) {
            EXPECT_NEAR(area(result[0]), c.area, 1e-3f);
            for (const glm::vec2& p : result[0]) {
                EXPECT_LE(std::abs(p.x), 1.0f);
                EXPECT_LE(std::abs(p.y), 1.0f);
            }
        }
    }
}

TEST(ClipperHelper, CoordinatesAreTruncatedToTheThousandthGrid) {
    const std::vector<glm::vec2> box{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    // 0.1239 is 123.9 steps and must come back as 0.123; rounding would give 0.124. The whole
    // result is searched because the order of its corners is not part of the check.
    const auto result = ClipperHelper::clip(box, {{0.1239f, 0.1f}, {0.5f, 0.5f}, {0.5f, 0.1f}});
    ASSERT_EQ(result.size(), 1u);
    const bool truncated = std::any_of(result[0].begin(), result[0].end(),
                                       [](glm::vec2 p) { return std::abs(p.x - 0.123f) < 1e-6f; });
    EXPECT_TRUE(truncated);
}

TEST(DelaunayTriangulation, EmptyCircumcirclesAndARepeatableOrder) {
    TestDraw draw(11);
    RangeDraw fn = draw.Fn();
    std::vector<glm::vec2> points;
    for (int i = 0; i < 200; ++i) {
        // x is drawn in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated; two draws in one call could swap x and y between compilers.
        const float x = fn(-5, 5);
        points.emplace_back(x, fn(-5, 5));
    }
    const auto triangles = DelaunayTriangulation::Triangulate(points);
    ASSERT_FALSE(triangles.empty());
    for (const auto& corners : triangles) {
        const std::array<glm::vec2, 3> t{points[corners[0]], points[corners[1]],
                                         points[corners[2]]};
        // The sign of the determinant below relies on this winding: clockwise corners would flip
        // it.
        EXPECT_GT(Cross(t[0], t[1], t[2]), 0.0f) << "corners counter-clockwise";
        // In-circle determinant: positive means p lies inside the circumcircle.
        for (const glm::vec2& p : points) {
            const glm::dvec2 a = glm::dvec2(t[0]) - glm::dvec2(p);
            const glm::dvec2 b = glm::dvec2(t[1]) - glm::dvec2(p);
            const glm::dvec2 c = glm::dvec2(t[2]) - glm::dvec2(p);
            const double det = (a.x * a.x + a.y * a.y) * (b.x * c.y - c.x * b.y) -
                               (b.x * b.x + b.y * b.y) * (a.x * c.y - c.x * a.y) +
                               (c.x * c.x + c.y * c.y) * (a.x * b.y - b.x * a.y);
            // When p is a corner of the triangle the determinant is exactly 0, so corners need no
            // exception; the margin is for rounding with points on or near the circle.
            EXPECT_LE(det, 1e-6);
        }
    }
    EXPECT_EQ(triangles, DelaunayTriangulation::Triangulate(points));
}

TEST(DelaunayTriangulation, DegenerateInputGivesNoTriangles) {
    EXPECT_TRUE(DelaunayTriangulation::Triangulate({}).empty());
    EXPECT_TRUE(DelaunayTriangulation::Triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
    // A repeated point is the first of its copies.
    const auto repeated = DelaunayTriangulation::Triangulate({{0, 0}, {1, 0}, {0, 1}, {0, 0}});
    ASSERT_EQ(repeated.size(), 1u);
    // The sum 3 means corners 0, 1 and 2 in whatever order. Reporting the copy at index 3 instead
    // of 0 would give 6.
    EXPECT_EQ(repeated[0][0] + repeated[0][1] + repeated[0][2], 0u + 1u + 2u);
}

}  // namespace
}  // namespace vistaloom
