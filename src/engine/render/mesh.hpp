// Triangle geometry in local space: positions, texture coordinates and indices, with its bounds.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/bounds.hpp"
#include "engine/render/edge_bleed.hpp"

namespace vistaloom {

// One corner of a triangle as drawn: local position and texture coordinates.
struct MeshCorner {
    glm::vec3 position{0, 0, 0};
    glm::vec2 uv{0, 0};
};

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

    // The triangles' corners in index order, each triangle grown outward by `distance` local
    // units (EdgeBleed). Kept until the distance or the geometry changes: a piece's triangle keeps
    // its shape while its transform moves it, so a frame only places the kept corners.
    const std::vector<MeshCorner>& GrownCorners(float distance) const {
        if (!grownKnown || grownDistance != distance) {
            Grow(distance);
        }
        return grown;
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
    void Grow(float distance) const;

    // Each triangle's reach from its centroid, in triangle order.
    mutable std::vector<EdgeBleed::Reach> reach;
    mutable std::vector<MeshCorner> grown;
    mutable float grownDistance = 0.0f;
    mutable bool grownKnown = false;
};

}  // namespace vistaloom
