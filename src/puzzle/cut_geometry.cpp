#include "puzzle/cut_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "puzzle/delaunay_triangulation.hpp"
#include "puzzle/outline_clipper.hpp"
#include "puzzle/polygon_triangulation.hpp"

namespace vistaloom {

std::vector<glm::vec2> CutGeometry::OutlinePoints(glm::vec2 boxSize, glm::vec2 boxOffset,
                                                  const std::vector<glm::vec2>& path) {
    if (!path.empty()) {
        return path;
    }
    const glm::vec2 half = boxSize * 0.5f;
    return {
        {boxOffset.x - half.x, boxOffset.y - half.y},
        {boxOffset.x - half.x, boxOffset.y + half.y},
        {boxOffset.x + half.x, boxOffset.y + half.y},
        {boxOffset.x + half.x, boxOffset.y - half.y},
    };
}

std::vector<glm::vec2> CutGeometry::TriangulationPoints(const std::vector<glm::vec2>& outline,
                                                        glm::vec2 plotSize, int extraPoints,
                                                        const RangeDraw& draw) {
    std::vector<glm::vec2> points = outline;
    points.reserve(outline.size() + 1 + static_cast<size_t>(std::max(extraPoints, 0)));
    // A triangle alone would be one piece; its centroid splits it into three.
    if (outline.size() == 3) {
        points.push_back((outline[0] + outline[1] + outline[2]) / 3.0f);
    }
    const glm::vec2 half = plotSize * 0.5f;
    for (int i = 0; i < extraPoints; ++i) {
        const float x = draw(-half.x, half.x);
        const float y = draw(-half.y, half.y);
        points.emplace_back(x, y);
    }
    return points;
}

float CutGeometry::DepthRadius(glm::vec3 origScale, glm::vec2 boxSize) {
    const float hx = origScale.x * boxSize.x * 0.5f;
    const float hy = origScale.y * boxSize.y * 0.5f;
    return std::sqrt(hx * hx + hy * hy);
}

glm::vec2 CutGeometry::CalcUV(glm::vec2 vertex, glm::vec2 boundsMin, glm::vec2 boundsSize,
                              glm::vec2 uvMin, glm::vec2 uvMax) {
    return uvMin + (vertex - boundsMin) / boundsSize * (uvMax - uvMin);
}

glm::vec2 CutGeometry::Centroid(const std::array<glm::vec2, 3>& corners) {
    return (corners[0] + corners[1] + corners[2]) / 3.0f;
}

glm::vec3 CutGeometry::DepthScatter(glm::vec3 position, float radius, const RangeDraw& draw) {
    // A piece outside the ball (an outline path reaching past the box) stays in the plane
    // instead of getting the square root of a negative number.
    const float squared = radius * radius - (position.x * position.x + position.y * position.y);
    const float h = std::sqrt(std::max(squared, 0.0f));
    return {position.x, position.y, draw(-h, h)};
}

namespace {

// A piece is made in three passes over all pieces of a cut, each short and the pieces
// independent in it, so the processor works on many pieces at once: the corners around the
// centroid (position.xy holding the centroid), then the pivot in the world, then the depth.
void PlaceAroundCentroid(const std::array<glm::vec2, 3>& tri, PieceShape& piece) {
    const glm::vec2 c = CutGeometry::Centroid(tri);
    for (size_t i = 0; i < 3; ++i) {
        piece.vertices[i] = glm::vec3(tri[i] - c, 0.0f);
    }
    piece.position = glm::vec3(c, 0.0f);
}

// The first pass, with texture coordinates worked out from the corners.
PieceShape PieceAroundCentroid(const CutSource& source, const std::array<glm::vec2, 3>& tri) {
    PieceShape piece;
    PlaceAroundCentroid(tri, piece);
    for (size_t i = 0; i < 3; ++i) {
        piece.uvs[i] = CutGeometry::CalcUV(tri[i], source.boundsMin, source.boundsSize,
                                           source.uvMin, source.uvMax);
    }
    return piece;
}

glm::vec3 Pivot(const CutSource& source, glm::vec2 centroid) {
    return source.position + source.origRotation * (source.origScale * glm::vec3(centroid, 0.0f));
}

}  // namespace

std::vector<PieceShape> CutGeometry::Cut(const CutSource& source, const RangeDraw& draw) {
    const std::vector<glm::vec2> points =
        TriangulationPoints(source.outline, source.boundsSize, source.extraPoints, draw);
    const float radius = DepthRadius(source.origScale, source.boxSize);

    const std::vector<DelaunayTriangulation::Corners> triangles =
        DelaunayTriangulation::Triangulate(points);
    OutlineClipper clipper(source.outline, points);
    // A triangle wholly inside the outline is its own piece, its corners points on the clipping
    // grid: their texture coordinates are worked out once per point.
    std::vector<glm::vec2> pointUVs;
    pointUVs.reserve(points.size());
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        pointUVs.push_back(CalcUV(clipper.Corner(i), source.boundsMin, source.boundsSize,
                                  source.uvMin, source.uvMax));
    }
    std::vector<PieceShape> pieces;
    pieces.reserve(triangles.size());
    for (const DelaunayTriangulation::Corners& triangle : triangles) {
        OutlineClipper::Corners c;
        if (clipper.WhollyInside(triangle, c)) {
            PieceShape& piece = pieces.emplace_back();
            PlaceAroundCentroid({clipper.Corner(c[0]), clipper.Corner(c[1]), clipper.Corner(c[2])},
                                piece);
            piece.uvs = {pointUVs[c[0]], pointUVs[c[1]], pointUVs[c[2]]};
            continue;
        }
        for (const std::vector<glm::vec2>& polygon : clipper.Clip(triangle)) {
            // A clipped polygon of more than three corners becomes several pieces, so the cut
            // covers its outline exactly; a triangle stays one piece, corners in clipping order.
            if (polygon.size() == 3) {
                pieces.push_back(PieceAroundCentroid(source, {polygon[0], polygon[1], polygon[2]}));
                continue;
            }
            for (const PolygonTriangulation::Triangle& tri :
                 PolygonTriangulation::Triangulate(polygon)) {
                pieces.push_back(PieceAroundCentroid(source, tri));
            }
        }
    }
    for (PieceShape& piece : pieces) {
        piece.position = Pivot(source, glm::vec2(piece.position));
    }
    for (PieceShape& piece : pieces) {
        piece.position = DepthScatter(piece.position, radius, draw);
    }
    return pieces;
}

}  // namespace vistaloom
