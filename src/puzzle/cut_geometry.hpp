// The arithmetic of cutting a picture into pieces, over plain data: outline and triangulation
// points, the depth radius, texture coordinates, the centroid pivot and the depth scatter. The
// scene side (SpriteExploder) reads the picture root into a CutSource and builds one piece object
// per PieceShape. Random draws come through RangeDraw so the caller decides which generator runs.
#pragma once

#include <array>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace vistaloom {

// A uniform float in [a, b], inclusive.
using RangeDraw = std::function<float(float a, float b)>;

// The picture root as the cut sees it: read while the root stands at unit scale and identity
// rotation. Points are root-local, world units.
struct CutSource {
    std::vector<glm::vec2> outline;  // clipping outline, also the first triangulation points
    glm::vec2 boxSize{1, 1};         // outline box size; sets the depth radius
    glm::vec3 position{0, 0, 0};     // root world position
    glm::vec2 boundsMin{0, 0};       // root-local minimum corner of the renderer's world bounds
    glm::vec2 boundsSize{1, 1};      // size of those bounds (also the plot rectangle)
    glm::vec2 uvMin{0, 0};           // sprite rectangle in the texture
    glm::vec2 uvMax{1, 1};
    glm::vec3 origScale{1, 1, 1};        // the root's local scale before the cut
    glm::quat origRotation{1, 0, 0, 0};  // the root's local rotation before the cut
    int extraPoints = 0;
};

// One piece: a triangle around its centroid, placed in the world.
struct PieceShape {
    std::array<glm::vec3, 3> vertices;  // mesh vertices, piece-local (centroid at the origin)
    std::array<glm::vec2, 3> uvs;
    glm::vec3 position;  // world position of the centroid, after the depth scatter
};

class CutGeometry {
public:
    // The outline: the path if it has points, else the box corners in the order
    // lower-left, upper-left, upper-right, lower-right.
    static std::vector<glm::vec2> OutlinePoints(glm::vec2 boxSize, glm::vec2 boxOffset,
                                                const std::vector<glm::vec2>& path);

    // The outline, its centroid when it has exactly three points, then `extraPoints` random
    // points in the plot rectangle of `plotSize` centred on the origin (x drawn before y).
    static std::vector<glm::vec2> TriangulationPoints(const std::vector<glm::vec2>& outline,
                                                      glm::vec2 plotSize, int extraPoints,
                                                      const RangeDraw& draw);

    // Half the diagonal of the outline box scaled by the root's scale (world units).
    static float DepthRadius(glm::vec3 origScale, glm::vec2 boxSize);

    // Texture coordinate of a root-local vertex within bounds (min corner, size).
    static glm::vec2 CalcUV(glm::vec2 vertex, glm::vec2 boundsMin, glm::vec2 boundsSize,
                            glm::vec2 uvMin, glm::vec2 uvMax);

    // Average of the three corners.
    static glm::vec2 Centroid(const std::array<glm::vec2, 3>& corners);

    // `position` moved to a random depth inside the ball of `radius` around the world origin:
    // z uniform in [-h, h] with h = sqrt(radius^2 - x^2 - y^2), 0 outside the ball.
    static glm::vec3 DepthScatter(glm::vec3 position, float radius, const RangeDraw& draw);

    // All pieces of a cut, in triangulation order then clipping order; draws the extra points
    // first, then one depth per piece.
    static std::vector<PieceShape> Cut(const CutSource& source, const RangeDraw& draw);
};

}  // namespace vistaloom
