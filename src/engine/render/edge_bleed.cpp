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

}  // namespace vistaloom
