#include "engine/render/mesh.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vistaloom {

void Mesh::SetVertices(std::vector<glm::vec3> positions) {
    vertices = std::move(positions);
    reachKnown = false;
    bounds = {};
    if (!vertices.empty()) {
        bounds = Bounds::FromMinMax(vertices.front(), vertices.front());
        for (const glm::vec3& vertex : vertices) {
            bounds.Encapsulate(vertex);
        }
    }
}

void Mesh::SetUv(std::vector<glm::vec2> coordinates) {
    uv = std::move(coordinates);
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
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
    reachKnown = false;
    maxIndex = 0;
    for (std::uint32_t index : triangles) {
        maxIndex = std::max(maxIndex, index);
    }
}

void Mesh::FindReach() const {
    reach.clear();
    if (IndicesValid()) {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            reach.push_back(EdgeBleed::ReachOf(vertices[triangles[i]], vertices[triangles[i + 1]],
                                               vertices[triangles[i + 2]]));
        }
    }
    reachKnown = true;
}

}  // namespace vistaloom
