// Polygon clipping of the cut: intersects one triangle with the picture's outline on integer
// coordinates (each float coordinate times `multiplier`, truncated), even-odd fill rule.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace vistaloom {

class ClipperHelper {
public:
    // Scale from world units to the integer grid the clipping works on.
    static constexpr double multiplier = 1000.0;

    // Polygons forming the intersection of `triangle` with `outline` (world units, result order
    // of the clipping library); empty when they do not overlap.
    static std::vector<std::vector<glm::vec2>> clip(const std::vector<glm::vec2>& outline,
                                                    const std::vector<glm::vec2>& triangle);
};

}  // namespace vistaloom
