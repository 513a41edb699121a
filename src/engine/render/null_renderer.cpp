#include "engine/render/null_renderer.hpp"

#include <glm/common.hpp>

namespace vistaloom {

Image NullRenderer::CaptureFrame() {
    const glm::vec4 background = glm::clamp(last.view.background, 0.0f, 1.0f) * 255.0f + 0.5f;
    return Image(surface.x, surface.y, glm::u8vec4(background));
}

void NullRenderer::Draw(const RenderFrame& frame) {
    last = frame;
    ++framesDrawn;
}

}  // namespace vistaloom
