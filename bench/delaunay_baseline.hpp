// The triangulation library on its own, as fast as it goes: the yardstick for the cut.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

namespace vistaloom {

class DelaunayBaseline {
public:
    // Triangulates `points` with one bulk insert (spatially sorted) and returns the number of
    // finite triangles.
    static std::size_t BulkInsertFaces(const std::vector<glm::vec2>& points);
};

}  // namespace vistaloom
