// Grows a triangle outward by a small distance, texture coordinates carried along, so triangles
// that meet edge to edge leave no crack where their shared corners, placed through different
// transforms, round a hair apart: the overlap shows the same texels from both sides. The
// triangle is scaled about its centroid, which needs only its reach from the centroid (kept with
// its mesh) and no square root per frame.
#pragma once

#include <glm/vec3.hpp>

#include "engine/render/render_frame.hpp"

namespace vistaloom {

class EdgeBleed {
public:
    // How far a corner may move, in `distance`s, however sharp its angle.
    static constexpr float MITRE_LIMIT = 4.0f;

    // A triangle's distances from its centroid to its nearest edge and to its farthest corner.
    struct Reach {
        float nearestEdge = 0.0f;
        float farthestCorner = 0.0f;
    };

    // The reach of triangle (a, b, c); zero for a triangle without area.
    static Reach ReachOf(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Moves the nearest edge of the triangle `corners[0..2]` outward by `distance`, the others at
    // least as far, within the mitre limit, and its texture coordinates with it. `reach` and
    // `distance` are in one unit (both local, or both world); a triangle without area is left
    // alone.
    static void Grow(WorldVertex* corners, const Reach& reach, float distance);
};

}  // namespace vistaloom
