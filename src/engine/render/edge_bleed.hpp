// Grows a triangle outward by a small distance, texture coordinates carried along, so triangles
// that meet edge to edge leave no crack where their shared corners, placed through different
// transforms, round a hair apart: the overlap shows the same texels from both sides. The
// triangle is scaled about its centroid, which needs only its reach from the centroid. Scaling
// about the centroid commutes with any affine transform, so a mesh grows its triangles once in
// local space and keeps them while only its transform changes.
#pragma once

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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
    // alone. A corner is anything with a `position` (vec3) and a `uv` (vec2).
    template <class Corner>
    static void Grow(Corner* corners, const Reach& reach, float distance) {
        if (distance <= 0.0f || reach.nearestEdge <= 0.0f) {
            return;
        }
        // A sliver's sharp corner would shoot far out: its growth is held to the mitre limit.
        const float growth =
            std::min(distance / reach.nearestEdge, MITRE_LIMIT * distance / reach.farthestCorner);
        const glm::vec3 centre =
            (corners[0].position + corners[1].position + corners[2].position) / 3.0f;
        const glm::vec2 uvCentre = (corners[0].uv + corners[1].uv + corners[2].uv) / 3.0f;
        for (int i = 0; i < 3; ++i) {
            corners[i].position = centre + (corners[i].position - centre) * (1.0f + growth);
            corners[i].uv = uvCentre + (corners[i].uv - uvCentre) * (1.0f + growth);
        }
    }
};

}  // namespace vistaloom
