// GLSL ES 3.00 sources of the two pipelines: scene triangles and UI quads.
#pragma once

namespace vistaloom {

// Unlit textured triangles in world space; colours are premultiplied in the vertex stage.
extern const char* const SCENE_VERTEX_SHADER;
extern const char* const SCENE_FRAGMENT_SHADER;
// Rounded rectangles with border and soft shadow, measured per pixel by a signed distance.
extern const char* const UI_VERTEX_SHADER;
extern const char* const UI_FRAGMENT_SHADER;

}  // namespace vistaloom
