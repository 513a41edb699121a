#include "engine/render/edge_bleed.hpp"

#include <algorithm>
#include <glm/geometric.hpp>

namespace vistaloom {

EdgeBleed::Reach EdgeBleed::ReachOf(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 centroid = (a + b + c) / 3.0f;
    const float longestSide =
        std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
    const float doubleArea = glm::length(glm::cross(b - a, c - a));
    Reach reach;
    if (longestSide <= 0.0f || doubleArea <= 0.0f) {
        return reach;
    }
    // The centroid is a third of each height from its edge; the longest side has the least.
    reach.nearestEdge = doubleArea / longestSide / 3.0f;
    reach.farthestCorner =
        std::max({glm::length(a - centroid), glm::length(b - centroid), glm::length(c - centroid)});
    return reach;
}

void EdgeBleed::Grow(WorldVertex* corners, const Reach& reach, float distance) {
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

}  // namespace vistaloom
