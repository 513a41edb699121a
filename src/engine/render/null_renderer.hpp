// A renderer that draws nothing and keeps what it was asked to draw, for logic tests and
// automation without a GPU. Textures it draws count as uploaded, so they hold their pixels as
// they would under the GPU renderer.
#pragma once

#include "engine/render/renderer.hpp"

namespace vistaloom {

class NullRenderer : public Renderer {
public:
    // `size` is the pretend surface in pixels.
    explicit NullRenderer(glm::ivec2 size = {540, 960}) : surface(size) {}

    // The last frame drawn: sorted triangles, batches, UI quads.
    const RenderFrame& LastFrame() const { return last; }
    // UI quads of the last frame drawn, in submission order.
    const std::vector<UiQuad>& UiQuads() const { return last.ui; }
    // Frames drawn since construction.
    int FramesDrawn() const { return framesDrawn; }
    // Changes the pretend surface (pixels).
    void Resize(glm::ivec2 size) { surface = size; }

    // An image of the surface size filled with the last frame's background colour.
    Image CaptureFrame() override;
    // The pretend surface size in pixels.
    glm::ivec2 FrameSize() const override { return surface; }

protected:
    void Draw(const RenderFrame& frame) override;

private:
    glm::ivec2 surface;
    RenderFrame last;
    int framesDrawn = 0;
};

}  // namespace vistaloom
