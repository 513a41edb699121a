#include "engine/render/edge_bleed.hpp"

#include <algorithm>
#include <glm/geometric.hpp>

namespace vistaloom {

void EdgeBleed::Grow(WorldVertex* corners, float distance) {
    const glm::vec3 a = corners[0].position;
    const glm::vec3 b = corners[1].position;
    const glm::vec3 c = corners[2].position;
    // Scaling about the incentre by (r + d) / r moves every edge out by exactly d.
    const float la = glm::length(b - c);
    const float lb = glm::length(c - a);
    const float lc = glm::length(a - b);
    const float perimeter = la + lb + lc;
    const float area = 0.5f * glm::length(glm::cross(b - a, c - a));
    if (distance <= 0.0f || perimeter <= 0.0f || area <= 0.0f) {
        return;
    }
    const glm::vec3 centre = (la * a + lb * b + lc * c) / perimeter;
    const glm::vec2 uvCentre =
        (la * corners[0].uv + lb * corners[1].uv + lc * corners[2].uv) / perimeter;
    const float inradius = 2.0f * area / perimeter;
    const float farthest =
        std::max({glm::length(a - centre), glm::length(b - centre), glm::length(c - centre)});
    // A sliver's sharp corner would shoot far out: its growth is held to the mitre limit.
    const float growth = std::min(distance / inradius, MITRE_LIMIT * distance / farthest);
    for (int i = 0; i < 3; ++i) {
        corners[i].position = centre + (corners[i].position - centre) * (1.0f + growth);
        corners[i].uv = uvCentre + (corners[i].uv - uvCentre) * (1.0f + growth);
    }
}

}  // namespace vistaloom
