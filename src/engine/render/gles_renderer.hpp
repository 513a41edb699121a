// The GPU renderer on OpenGL ES 3.0 (also WebGL 2). It draws every frame into its own
// framebuffer, so any frame can be captured, then draws it onto the window when there is one.
// Construct and use it only while a GL ES 3 context is current.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <vector>

#include "engine/render/gl_program.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/unseen_texture_cache.hpp"

namespace vistaloom {

class GlesRenderer : public Renderer {
public:
    // What the GPU copies of textures released when unseen may hold together: the gallery's
    // pictures of a screen or two, with their card pictures.
    static constexpr std::size_t UNSEEN_TEXTURE_CACHE_BYTES = 8u << 20;
    // Frames a copy of such a texture stays undrawn before it goes: a couple of seconds, so a
    // screen left and come back to at once draws from the copies it had.
    static constexpr std::uint64_t UNSEEN_TEXTURE_FRAMES = 120;

    // `size` is the drawing surface in pixels; `presentToWindow` copies each frame to the
    // context's default framebuffer. Throws ShaderError if the shaders do not build.
    explicit GlesRenderer(glm::ivec2 size, bool presentToWindow = true);
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Changes the surface size (pixels), e.g. after a window resize.
    void Resize(glm::ivec2 size);
    // Draw calls issued for the last frame (scene batches plus UI runs).
    int LastDrawCalls() const { return drawCalls; }
    // Bytes the GPU copies of textures hold now, and the most they held at once, each mipmap
    // level counted in the texture's format.
    std::size_t TextureBytes() const;
    std::size_t PeakTextureBytes() const;

    Image CaptureFrame() override;
    // Surface size in pixels.
    glm::ivec2 FrameSize() const override { return surface; }

protected:
    void Draw(const RenderFrame& frame) override;

private:
    void CreateTarget();
    void DestroyTarget();
    GLuint Bind(const Texture* texture);
    // Puts up the smaller levels of the texture longest waiting for them.
    void UploadDueLevels();
    void DrawScene(const RenderFrame& frame);
    void DrawUi(const RenderFrame& frame);
    // Copies the frame drawn to the context's default framebuffer.
    void Present();

    glm::ivec2 surface;
    bool present;
    std::unique_ptr<GlProgram> sceneProgram;
    std::unique_ptr<GlProgram> uiProgram;
    GLint sceneViewProjection = -1;
    GLint uiScreenSize = -1;
    GLuint framebuffer = 0;
    GLuint colorTexture = 0;
    GLuint sceneArray = 0;
    GLuint sceneBuffer = 0;
    GLuint uiArray = 0;
    GLuint uiBuffer = 0;
    GLuint uiIndices = 0;
    GLuint presentArray = 0;
    GLuint presentBuffer = 0;
    std::size_t uiIndexQuads = 0;
    GLuint whiteTexture = 0;
    std::vector<float> uiVertices;
    int drawCalls = 0;
    UnseenTextureCache unseenTextures;
    // Mipmapped textures drawn from level 0 until their smaller levels are up, oldest first.
    std::vector<const Texture*> levelsDue;
};

}  // namespace vistaloom
