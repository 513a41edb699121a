/*
 * Holds the geometry setters and the cache of grown corners behind GrownCorners. Each setter
 * clears grownKnown, and the next request for corners runs Grow to rebuild them. Vertices must be
 * set before the triangles that use them, because SetTriangles checks indices against the current
 * vertices.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vistaloom {

// Triangles and maxIndex stay as they were, so a shorter list can make IndicesValid false until
// new triangles are set.
void Mesh::SetVertices(std::vector<glm::vec3> positions) {
    vertices = std::move(positions);
    grownKnown = false;
    bounds = {};
    if (!vertices.empty()) {
        // Starting from the first vertex keeps points the mesh does not have out of the box.
        bounds = Bounds::FromMinMax(vertices.front(), vertices.front());
        for (const glm::vec3& vertex : vertices) {
            bounds.Encapsulate(vertex);
        }
    }
}

void Mesh::SetUv(std::vector<glm::vec2> coordinates) {
    // The count is not checked here; Grow fills in for missing coordinates.
    uv = std::move(coordinates);
    grownKnown = false;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    // Both checks run before any member changes, so a throw leaves the old triangles in place.
    // Seven indices fail here; with 4 vertices, index 4 fails below.
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("Mesh: " + std::to_string(indices.size()) +
                                    " indices do not make whole triangles");
    }
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            throw std::invalid_argument("Mesh: index " + std::to_string(index) + " but only " +
                                        std::to_string(vertices.size()) + " vertices");
        }
    }
    triangles = std::move(indices);
    grownKnown = false;
    // Keeping the highest index lets IndicesValid answer with one comparison instead of a scan.
    maxIndex = 0;
    for (std::uint32_t index : triangles) {
        maxIndex = std::max(maxIndex, index);
    }
}

void Mesh::Grow(float distance) const {
    // Reach depends on the geometry alone, so a call that only changes the distance reuses it.
    // With invalid indices it stays empty, and so do the grown corners.
    if (!grownKnown) {
        reach.clear();
        if (IndicesValid()) {
            for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
                reach.push_back(EdgeBleed::ReachOf(vertices[triangles[i]],
                                                   vertices[triangles[i + 1]],
                                                   vertices[triangles[i + 2]]));
            }
        }
    }
    // Corners are rebuilt from the original vertices, so growing by 1 and then by 2 gives 2, not
    // 3.
    grown.clear();
    for (std::size_t t = 0; t < reach.size(); ++t) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::uint32_t index = triangles[t * 3 + corner];
            grown.push_back({vertices[index], index < uv.size() ? uv[index] : glm::vec2(0, 0)});
        }
        // The pointer is taken after the three corners are added, since adding may move the
        // storage.
        EdgeBleed::Grow(&grown[t * 3], reach[t], distance);
    }
    grownDistance = distance;
    grownKnown = true;
}

}  // namespace vistaloom
