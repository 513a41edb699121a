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
    // As a GPU would take them: pixels a source can make again are let go once drawn.
    for (const DrawBatch& batch : frame.batches) {
        if (batch.texture != nullptr) {
            batch.texture->Uploaded();
        }
    }
    for (const UiQuad& quad : frame.ui) {
        if (quad.texture != nullptr) {
            quad.texture->Uploaded();
        }
    }
}

}  // namespace vistaloom
