// What a widget needs to submit its quads: the renderer, pixels per canvas unit, the alpha of the
// canvas groups above it and the clip rectangle of the masks above it (pixels).
#pragma once

#include <glm/vec4.hpp>

namespace vistaloom {

class Renderer;

struct UiDrawContext {
    Renderer* renderer = nullptr;
    float scale = 1.0f;
    float alpha = 1.0f;
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // min x, min y, max x, max y
};

}  // namespace vistaloom
