// What one frame draws, ready for a backend: world-space triangles sorted back to front and cut
// into runs that share a texture (one draw call each), then the UI quads in submission order.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/ui_quad.hpp"

namespace vistaloom {

class Texture;

// One corner of a world-space triangle.
struct WorldVertex {
    glm::vec3 position{0, 0, 0};
    glm::vec2 uv{0, 0};
    glm::vec4 color{1, 1, 1, 1};  // straight alpha, multiplied with the texture
};

// The camera a frame is seen through.
struct FrameView {
    glm::mat4 view{1.0f};        // world to camera space: x right, y up, z away from the viewer
    glm::mat4 projection{1.0f};  // camera space to clip space
    glm::vec4 background{0, 0, 0, 1};
};

// A run of consecutive triangles drawn with one texture in one call.
struct DrawBatch {
    const Texture* texture = nullptr;  // nullptr = plain colour
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;  // three per triangle
};

struct RenderFrame {
    FrameView view;
    std::vector<WorldVertex> vertices;  // triangle list, farthest first
    std::vector<DrawBatch> batches;
    std::vector<UiQuad> ui;
};

}  // namespace vistaloom
