// Triangle geometry in local space: positions, texture coordinates and indices, with its bounds.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/bounds.hpp"
#include "engine/render/edge_bleed.hpp"

namespace vistaloom {

class Mesh {
public:
    // Local positions.
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    // Texture coordinates, one per vertex.
    const std::vector<glm::vec2>& Uv() const { return uv; }
    // Vertex indices, three per triangle.
    const std::vector<std::uint32_t>& Triangles() const { return triangles; }
    // Local-space box around the vertices; kept up to date by SetVertices.
    const Bounds& GetBounds() const { return bounds; }

    // Each triangle's reach from its centroid (EdgeBleed), local units, in triangle order;
    // worked out on first use after the geometry changed.
    const std::vector<EdgeBleed::Reach>& TriangleReach() const {
        if (!reachKnown) {
            FindReach();
        }
        return reach;
    }

    // True when every index has a vertex (false after SetVertices shrank the mesh under its
    // triangles); renderers skip meshes that are not.
    bool IndicesValid() const { return triangles.empty() || maxIndex < vertices.size(); }

    // Replaces the positions and recomputes the bounds.
    void SetVertices(std::vector<glm::vec3> positions);
    // Texture coordinates, one per vertex; missing ones read as (0, 0).
    void SetUv(std::vector<glm::vec2> coordinates);
    // Three indices per triangle; throws std::invalid_argument if the count is not a multiple of
    // three or an index has no vertex.
    void SetTriangles(std::vector<std::uint32_t> indices);

private:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;
    Bounds bounds;
    std::uint32_t maxIndex = 0;
    void FindReach() const;

    mutable std::vector<EdgeBleed::Reach> reach;
    mutable bool reachKnown = false;
};

}  // namespace vistaloom
