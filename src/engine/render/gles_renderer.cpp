/*
 * Draws a frame's scene batches and then its UI quads into an offscreen texture, and copies that
 * to the window when asked to. Textures are uploaded on first use: Bind sends level 0 when a draw
 * needs it, and the start of a later Draw fills in the smaller levels, one waiting texture at a
 * time. Each GPU copy hangs on its Texture as a GlTexture, whose destructor keeps the byte totals,
 * the unseen-texture cache and the list of due levels in step. A generation number shared by all
 * renderers marks which copies are still theirs to free. The GL context must be current
 * throughout.
 */
#include "engine/render/gles_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/gles_shaders.hpp"
#include "engine/render/gpu_texels.hpp"
#include "engine/render/texture.hpp"

namespace vistaloom {
namespace {

// Counts GL contexts handed to renderers, so a texture uploaded under one renderer is uploaded
// again (not reused, not freed twice) under the next.
std::uint64_t liveGeneration = 1;

// Bytes the live renderer's texture copies hold, every mipmap level counted in its format, and
// the most they held at once.
struct TextureBytes {
    // GlTexture adds its bytes when made and takes them off when destroyed under the same
    // renderer; a new renderer starts both counts at zero. The white texture and the offscreen
    // target have no GlTexture and are not counted.
    std::size_t held = 0;
    std::size_t peak = 0;
};
TextureBytes liveTextureBytes;

// GL rows start at the bottom and hold premultiplied colour; images start at the top, straight.
Image FromGlRows(const std::vector<std::uint8_t>& rows, int width, int height) {
    Image image(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Image row 0 is the last GL row: at a height of 4, y = 0 reads row 3 and y = 3 reads row
        // 0.
        const std::uint8_t* source = &rows[(height - 1 - y) * rowBytes];
        std::uint8_t* target = &image.bytes[y * rowBytes];
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            const unsigned alpha = source[i + 3];
            for (int c = 0; c < 3; ++c) {
                // Divides the alpha out again, rounding to nearest: 64 at alpha 128 gives (64 *
                // 255 + 64) / 128 = 128. Alpha 0 would divide by zero and alpha 255 changes
                // nothing, so both are copied. The cap is for a channel above its alpha: 200 at
                // alpha 100 would come to 510 and wrap in a byte.
                target[i + c] = alpha == 0 || alpha == 255
                                    ? source[i + c]
                                    : static_cast<std::uint8_t>(std::min(
                                          255u, (source[i + c] * 255 + alpha / 2) / alpha));
            }
            target[i + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return image;
}

// One GPU copy of a Texture, held by that texture as its backend. It takes over the GL name it is
// given. The pointers to the cache and the due list lead into the renderer that made it, so they
// are followed only while its generation is the live one.
class GlTexture : public TextureBackend {
public:
    // `cache` is told when the copy goes, for a texture it keeps (null: none); `levelsDue`,
    // when it is in that list of textures whose smaller levels are still to come (null: none).
    GlTexture(GLuint textureId, const Texture& texture, int mipLevels, std::size_t copyBytes,
              UnseenTextureCache* unseenCache, std::vector<const Texture*>* levelsDue)
        : id(textureId),
          levels(mipLevels),
          revision(texture.Revision()),
          generation(liveGeneration),
          size(texture.Width(), texture.Height()),
          bytes(copyBytes),
          owner(&texture),
          cache(unseenCache),
          due(levelsDue) {
        liveTextureBytes.held += bytes;
        liveTextureBytes.peak = std::max(liveTextureBytes.peak, liveTextureBytes.held);
    }
    ~GlTexture() override {
        // With another generation live, the name may belong to a lost context or to someone else's
        // texture, and the cache and due list may be gone with their renderer, so nothing is
        // touched.
        if (generation == liveGeneration) {
            glDeleteTextures(1, &id);
            liveTextureBytes.held -= bytes;
            if (cache != nullptr) {
                cache->Forget(*owner);
            }
            if (due != nullptr) {
                // UploadDueLevels relies on every listed texture having a copy, so the entry must
                // go with the copy. Once the smaller levels are up the owner is no longer listed
                // and this removes nothing.
                due->erase(std::remove(due->begin(), due->end(), owner), due->end());
            }
        }
    }

    // Attaches the texture to a temporary framebuffer and reads it, restoring the bound one.
    Image ReadBack() const override {
        // A copy from an earlier renderer has no readable GL object, so the result is an empty
        // image, as it is when the framebuffer below turns out incomplete.
        if (generation != liveGeneration) {
            return {};
        }
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint target = 0;
        glGenFramebuffers(1, &target);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
        Image image;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            // Always four bytes a texel: GL gives alpha 255 for storage without alpha, and
            // FromGlRows then copies the colours unchanged.
            std::vector<std::uint8_t> rows(static_cast<std::size_t>(size.x) * size.y * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
            image = FromGlRows(rows, size.x, size.y);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDeleteFramebuffers(1, &target);
        return image;
    }

    GLuint id;
    // Levels the storage was allocated with, 1 without mipmaps; UploadDueLevels fills levels 1 to
    // levels - 1.
    int levels;
    // The texture's revision when uploaded; Bind makes a new copy when the two differ.
    std::uint64_t revision;
    std::uint64_t generation;
    glm::ivec2 size;
    // Covers every level from the start, since their storage is allocated together even while only
    // level 0 is filled.
    std::size_t bytes;
    const Texture* owner;
    UnseenTextureCache* cache;
    std::vector<const Texture*>* due;
};

// Bytes of level 0 made and uploaded at a time.
constexpr std::size_t UPLOAD_BAND_BYTES = 128 * 1024;

// The smallest storage that keeps the picture: three bytes a texel where it has no alpha.
GLenum StorageFormat(PixelFormat format) {
    return format == PixelFormat::Rgb ? GL_RGB8 : GL_RGBA8;
}

// Must agree with StorageFormat: GL ES rejects an upload whose texel format does not fit the sized
// storage format.
GLenum TexelFormat(PixelFormat format) {
    return format == PixelFormat::Rgb ? GL_RGB : GL_RGBA;
}

int MipLevels(const Image& image, bool mipmaps) {
    int levels = 1;
    // The longer side decides, down to a 1 x 1 level: 300 x 100 gives 9 levels, as 300 >> 8 is 1
    // and 300 >> 9 is 0.
    while (mipmaps && std::max(image.width, image.height) >> levels > 0) {
        ++levels;
    }
    return levels;
}

// What storage of every level takes, in the format's own bytes a texel.
std::size_t StorageBytes(const Image& image, int levels) {
    std::size_t bytes = 0;
    for (int level = 0; level < levels; ++level) {
        // A side stops at 1 while the other goes on halving: 4 x 1 with 3 levels takes 4 + 2 + 1 =
        // 7 texels.
        bytes += static_cast<std::size_t>(std::max(image.width >> level, 1)) *
                 static_cast<std::size_t>(std::max(image.height >> level, 1)) *
                 BytesPerPixel(image.format);
    }
    return bytes;
}

// Mipmaps are made here rather than by the driver: the software driver's first mipmap
// generation alone took longer than opening the window. Storage for every level comes at once
// (levels added one by one made the driver move the picture into a larger allocation while the
// old one still stood); level 0 goes up a band of rows at a time. Until the smaller levels are
// up the texture samples level 0 alone.
GLuint UploadLevelZero(const Image& image, int levels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexStorage2D(GL_TEXTURE_2D, levels, StorageFormat(image.format), image.width, image.height);
    // Rows are packed without padding. With GL's default alignment of 4, a three-byte row 5 texels
    // wide (15 bytes) would be read as 16 and the picture would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = TexelFormat(image.format);
    // Rows of 4096 bytes go up 32 at a time. A row larger than the band still goes up alone, and a
    // small picture makes one band of its full height. The image must be at least 1 x 1, or the
    // division and the clamp have no valid range.
    const int bandRows = static_cast<int>(
        std::clamp<std::size_t>(UPLOAD_BAND_BYTES / image.RowBytes(), 1, image.height));
    std::vector<std::uint8_t> band(static_cast<std::size_t>(bandRows) * image.RowBytes());
    for (int row = 0; row < image.height; row += bandRows) {
        // The last band may be shorter: 70 rows in bands of 32 go up as 32, 32 and 6.
        const int rows = std::min(bandRows, image.height - row);
        GpuTexels::Rows(image, row, rows, band.data());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, image.width, rows, format, GL_UNSIGNED_BYTE,
                        band.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The other levels are allocated but not yet filled, and the mipmap filter set above would
    // sample them; UploadSmallerLevels lifts this limit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return id;
}

// The smaller levels, made one from the other in one buffer a quarter of the picture.
void UploadSmallerLevels(GLuint id, const Image& image, int levels) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = TexelFormat(image.format);
    int width = 0;
    int height = 0;
    // Width and height come back as the size of level 1, and HalveInPlace shrinks them together
    // with the buffer, so each upload uses the size of the level just made. The first pass skips
    // the halving because the buffer already holds level 1.
    std::vector<std::uint8_t> level = GpuTexels::FirstMipLevel(image, width, height);
    for (int index = 1; index < levels; ++index) {
        if (index > 1) {
            GpuTexels::HalveInPlace(level.data(), BytesPerPixel(image.format), width, height);
        }
        glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, width, height, format, GL_UNSIGNED_BYTE,
                        level.data());
    }
    // Raised only after the last upload, so no draw can sample a level that is still unfilled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
}

// A vertex array of WorldVertex over a new buffer, both left bound.
void CreateWorldVertexArray(GLuint& array, GLuint& buffer) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    // The buffer must be bound before the attribute calls, because each one records the buffer
    // bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(WorldVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(WorldVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(WorldVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(WorldVertex, color)));
}

// The corner position, then eight groups of four floats, 34 in all. The array in AppendUiVertices
// and the attribute loop in the constructor must keep to this layout; a value left out there would
// silently become a trailing zero.
constexpr int UI_FLOATS_PER_VERTEX = 2 + 8 * 4;

void AppendUiVertices(std::vector<float>& out, const UiQuad& quad) {
    // Tells the shader how to treat the quad. The order of the tests matters: a quad with both SDF
    // smoothing and an alpha mask counts as SDF.
    const float mode = quad.texture == nullptr    ? 0.0f
                       : quad.sdfSmoothing > 0.0f ? 3.0f
                       : quad.alphaMaskTexture    ? 2.0f
                                                  : 1.0f;
    // The geometry reaches past the rectangle far enough for the shadow and the edge smoothing.
    const float pad = std::max(quad.shadowSize, 0.0f) +
                      std::max(std::abs(quad.shadowOffset.x), std::abs(quad.shadowOffset.y)) + 1.0f;
    // With a shadow size of 8 and an offset of (2, -4) the pad is 8 + 4 + 1 = 13, so a side from
    // 100 to 200 is drawn from 87 to 213. The true rectangle travels in the vertex beside the
    // padded corner.
    const glm::vec2 low = quad.min - pad;
    const glm::vec2 high = quad.max + pad;
    const glm::vec2 corners[4] = {
        {low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}};
    // Only the first two floats differ between the four vertices; the rest is repeated. The
    // corners run around the rectangle, which the index pattern 0, 1, 2, 0, 2, 3 in DrawUi depends
    // on.
    for (const glm::vec2& corner : corners) {
        const float vertex[UI_FLOATS_PER_VERTEX] = {corner.x,
                                                    corner.y,
                                                    quad.min.x,
                                                    quad.min.y,
                                                    quad.max.x,
                                                    quad.max.y,
                                                    quad.uvMin.x,
                                                    quad.uvMin.y,
                                                    quad.uvMax.x,
                                                    quad.uvMax.y,
                                                    quad.color.r,
                                                    quad.color.g,
                                                    quad.color.b,
                                                    quad.color.a,
                                                    quad.cornerRadius,
                                                    quad.borderWidth,
                                                    quad.shadowSize,
                                                    mode,
                                                    quad.borderColor.r,
                                                    quad.borderColor.g,
                                                    quad.borderColor.b,
                                                    quad.borderColor.a,
                                                    quad.shadowColor.r,
                                                    quad.shadowColor.g,
                                                    quad.shadowColor.b,
                                                    quad.shadowColor.a,
                                                    quad.shadowOffset.x,
                                                    quad.shadowOffset.y,
                                                    quad.sdfSmoothing,
                                                    quad.rotation,
                                                    quad.clip.x,
                                                    quad.clip.y,
                                                    quad.clip.z,
                                                    quad.clip.w};
        out.insert(out.end(), vertex, vertex + UI_FLOATS_PER_VERTEX);
    }
}

}  // namespace

GlesRenderer::GlesRenderer(glm::ivec2 size, bool presentToWindow)
    : surface(glm::max(size, glm::ivec2(1))),
      present(presentToWindow),
      unseenTextures(UNSEEN_TEXTURE_CACHE_BYTES, UNSEEN_TEXTURE_FRAMES) {
    // Moves on before anything is uploaded, so copies left from an earlier renderer fail the check
    // in Bind and are uploaded afresh, and their destructors leave the new byte counts alone.
    ++liveGeneration;
    liveTextureBytes = {};
    sceneProgram = std::make_unique<GlProgram>("scene", SCENE_VERTEX_SHADER, SCENE_FRAGMENT_SHADER);
    uiProgram = std::make_unique<GlProgram>("ui", UI_VERTEX_SHADER, UI_FRAGMENT_SHADER);
    sceneViewProjection = sceneProgram->Uniform("uViewProjection");
    uiScreenSize = uiProgram->Uniform("uScreenSize");
    // glUniform1i sets the program in use, so each program is selected first. Both samplers read
    // unit 0, the unit Draw makes active, and the setting stays with the program.
    glUseProgram(sceneProgram->Id());
    glUniform1i(sceneProgram->Uniform("uTexture"), 0);
    glUseProgram(uiProgram->Id());
    glUniform1i(uiProgram->Uniform("uTexture"), 0);

    CreateWorldVertexArray(sceneArray, sceneBuffer);
    CreateWorldVertexArray(presentArray, presentBuffer);
    // The frame's texture over the whole default framebuffer, texel for texel.
    const WorldVertex screen[6] = {{{-1, -1, 0}, {0, 0}}, {{1, -1, 0}, {1, 0}},
                                   {{1, 1, 0}, {1, 1}},   {{-1, -1, 0}, {0, 0}},
                                   {{1, 1, 0}, {1, 1}},   {{-1, 1, 0}, {0, 1}}};
    // Fills presentBuffer, which the second CreateWorldVertexArray call left bound; swapping the
    // two calls would put the quad in the scene's buffer.
    glBufferData(GL_ARRAY_BUFFER, sizeof(screen), screen, GL_STATIC_DRAW);

    glGenVertexArrays(1, &uiArray);
    glGenBuffers(1, &uiBuffer);
    glGenBuffers(1, &uiIndices);
    glBindVertexArray(uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    // The vertex array remembers its index buffer, so this must come while uiArray is bound.
    // DrawUi then gets the indices back by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
    const GLsizei uiStride = UI_FLOATS_PER_VERTEX * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, nullptr);
    // Attribute 0 takes the first two floats, and each further one takes the next four: attribute
    // 3 starts at float 2 + 2 * 4 = 10, the quad's colour.
    for (GLuint attribute = 1; attribute <= 8; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, uiStride,
                              reinterpret_cast<void*>((2 + (attribute - 1) * 4) * sizeof(float)));
    }
    glBindVertexArray(0);

    const Image white(1, 1, {255, 255, 255, 255});
    // Stands in for a null texture in Bind, so untextured draws need no separate path. It has no
    // Texture behind it, and the destructor frees it by name.
    whiteTexture = UploadLevelZero(white, 1);
    CreateTarget();
}

// The programs are freed after this body has run, when the members go, so the context must stay
// current until the destructor is finished.
GlesRenderer::~GlesRenderer() {
    DestroyTarget();
    glDeleteTextures(1, &whiteTexture);
    glDeleteBuffers(1, &sceneBuffer);
    glDeleteBuffers(1, &uiBuffer);
    glDeleteBuffers(1, &uiIndices);
    glDeleteBuffers(1, &presentBuffer);
    glDeleteVertexArrays(1, &presentArray);
    glDeleteVertexArrays(1, &sceneArray);
    glDeleteVertexArrays(1, &uiArray);
    // Textures still holding GPU copies must not free names of a context that may be gone.
    ++liveGeneration;
}

void GlesRenderer::CreateTarget() {
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &colorTexture);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    // This storage cannot change size once made, which is why Resize builds a new target rather
    // than resizing this one.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, surface.x, surface.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbound before the check below, so the default framebuffer is bound again even when this
    // throws.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("GlesRenderer: offscreen framebuffer incomplete (status " +
                                 std::to_string(status) + ")");
    }
}

void GlesRenderer::DestroyTarget() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colorTexture);
    // GL ignores the name 0 when deleting, so destroying the target twice does no harm.
    framebuffer = 0;
    colorTexture = 0;
}

void GlesRenderer::Resize(glm::ivec2 size) {
    // Clamped before the comparison, so a window reported as 0 x 0 becomes 1 x 1 once and repeated
    // reports do not rebuild the target.
    size = glm::max(size, glm::ivec2(1));
    if (size == surface) {
        return;
    }
    // CreateTarget allocates from surface, so the new size must be set first. The new target holds
    // no picture until the next Draw.
    surface = size;
    DestroyTarget();
    CreateTarget();
}

GLuint GlesRenderer::Bind(const Texture* texture) {
    GLuint id = whiteTexture;
    if (texture != nullptr) {
        auto* gpu = static_cast<GlTexture*>(texture->Backend());
        // An upload is needed when the texture has no copy, when its copy belongs to another
        // renderer, or when its pixels have changed since.
        if (gpu == nullptr || gpu->generation != liveGeneration ||
            gpu->revision != texture->Revision()) {
            // The old copy goes first: its destructor takes the texture off the due list and out
            // of the cache before the new copy enters them, and the two do not add up in the peak
            // byte count.
            texture->SetBackend(nullptr);
            const Image& pixels = texture->Pixels();
            const int levels = MipLevels(pixels, texture->mipmaps);
            UnseenTextureCache* cache = texture->releasedWhenUnseen ? &unseenTextures : nullptr;
            // The smaller levels come in a later frame, from the pixels held until then: the
            // frame that first shows a picture does not wait for them.
            std::vector<const Texture*>* due = levels > 1 ? &levelsDue : nullptr;
            texture->SetBackend(
                std::make_unique<GlTexture>(UploadLevelZero(pixels, levels), *texture, levels,
                                            StorageBytes(pixels, levels), cache, due));
            // Uploaded is held back while smaller levels are due, since UploadDueLevels still
            // needs the pixels to make them.
            if (due != nullptr) {
                levelsDue.push_back(texture);
            } else {
                texture->Uploaded();
            }
            gpu = static_cast<GlTexture*>(texture->Backend());
        }
        // Reported at every bind, not just after an upload, because the cache judges by the frames
        // in which a texture was drawn.
        if (gpu->cache != nullptr) {
            unseenTextures.Drawn(*texture, gpu->bytes);
        }
        id = gpu->id;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    return id;
}

void GlesRenderer::UploadDueLevels() {
    if (levelsDue.empty()) {
        return;
    }
    // One texture a frame, so a screen that brings many keeps its frames short.
    const Texture* texture = levelsDue.front();
    levelsDue.erase(levelsDue.begin());
    // Needs no null check: a copy takes its texture off the list when it goes, so a listed texture
    // still has one.
    const auto* gpu = static_cast<const GlTexture*>(texture->Backend());
    UploadSmallerLevels(gpu->id, texture->Pixels(), gpu->levels);
    texture->Uploaded();
}

void GlesRenderer::Draw(const RenderFrame& frame) {
    // Runs before any Bind of this frame, so a texture first shown now waits at least until the
    // next one. Of three that arrive together, the last gets its smaller levels three frames
    // later.
    UploadDueLevels();
    drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, surface.x, surface.y);
    // Set anew each frame, since Present leaves blending off. Without a depth test, later draws
    // cover earlier ones, and the scissor test must be off because it would also limit the clear.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    const glm::vec4 background = frame.view.background;
    // The target holds premultiplied colour, so the straight background is multiplied here: red 1
    // at alpha 0.5 is cleared to 0.5.
    glClearColor(background.r * background.a, background.g * background.a,
                 background.b * background.a, background.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // The source colour already includes its alpha, hence a factor of one; multiplying by alpha
    // again would darken translucent edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    DrawScene(frame);
    DrawUi(frame);

    if (present) {
        Present();
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Comes after all drawing, so this frame no longer needs the copies. Uploaded is called here
    // too, because a texture dropped with its smaller levels still due has left the list and would
    // not get the call from UploadDueLevels.
    for (const Texture* unseen : unseenTextures.EndFrame()) {
        unseen->SetBackend(nullptr);
        unseen->Uploaded();
    }
}

std::size_t GlesRenderer::TextureBytes() const {
    return liveTextureBytes.held;
}

std::size_t GlesRenderer::PeakTextureBytes() const {
    return liveTextureBytes.peak;
}

void GlesRenderer::Present() {
    // Drawn with the scene's program rather than blitted: the software driver builds its own
    // shaders for a first blit, which took longer than all the rest of the first frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, surface.x, surface.y);
    // The window's old contents must be replaced, not blended with; translucent parts of the frame
    // would otherwise show them.
    glDisable(GL_BLEND);
    glUseProgram(sceneProgram->Id());
    const glm::mat4 identity(1.0f);
    // The corners are already in clip space, so the scene's camera matrix must not apply.
    // DrawScene sets its own matrix again in the next frame.
    glUniformMatrix4fv(sceneViewProjection, 1, GL_FALSE, glm::value_ptr(identity));
    glBindVertexArray(presentArray);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlesRenderer::DrawScene(const RenderFrame& frame) {
    if (frame.batches.empty()) {
        return;
    }
    glUseProgram(sceneProgram->Id());
    const glm::mat4 viewProjection = frame.view.projection * frame.view.view;
    glUniformMatrix4fv(sceneViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(sceneArray);
    // Unlike an index buffer, the array buffer binding is not part of the vertex array, so
    // glBufferData needs it bound here.
    glBindBuffer(GL_ARRAY_BUFFER, sceneBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(WorldVertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    // All batches share the one buffer and each draws its own range of it, in the order given, as
    // that order decides what covers what.
    for (const DrawBatch& batch : frame.batches) {
        Bind(batch.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                     static_cast<GLsizei>(batch.vertexCount));
        ++drawCalls;
    }
}

void GlesRenderer::DrawUi(const RenderFrame& frame) {
    if (frame.ui.empty()) {
        return;
    }
    uiVertices.clear();
    for (const UiQuad& quad : frame.ui) {
        AppendUiVertices(uiVertices, quad);
    }
    glUseProgram(uiProgram->Id());
    glUniform2f(uiScreenSize, static_cast<float>(surface.x), static_cast<float>(surface.y));
    glBindVertexArray(uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(float)),
                 uiVertices.data(), GL_STREAM_DRAW);
    // The indices are the same for any quads, so the buffer is rebuilt only to grow, at least
    // doubling: from room for 10, a frame of 12 makes room for 20, and a later one of 15 reuses
    // it.
    if (uiIndexQuads < frame.ui.size()) {
        uiIndexQuads = std::max<std::size_t>(frame.ui.size(), uiIndexQuads * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(uiIndexQuads * 6);
        for (std::uint32_t quad = 0; quad < uiIndexQuads; ++quad) {
            const std::uint32_t base = quad * 4;
            // Two triangles from four corners: quad 1 has base 4 and gives 4, 5, 6 and 4, 6, 7.
            for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                indices.push_back(base + corner);
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // Consecutive quads sharing a texture draw together; submission order is kept.
    std::size_t first = 0;
    while (first < frame.ui.size()) {
        std::size_t end = first + 1;
        // Only neighbours are joined: textures A, A, B, A take three draws, since moving the last
        // quad forward would put it under B.
        while (end < frame.ui.size() && frame.ui[end].texture == frame.ui[first].texture) {
            ++end;
        }
        Bind(frame.ui[first].texture);
        // The last argument is a byte offset into the index buffer: a run starting at quad 2
        // begins at 2 * 6 * 4 = 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(std::uint32_t)));
        ++drawCalls;
        first = end;
    }
}

Image GlesRenderer::CaptureFrame() {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(surface.x) * surface.y * 4);
    // Reads the offscreen target rather than the window, so it works with or without presenting
    // and gives the last drawn frame.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, surface.x, surface.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return FromGlRows(rows, surface.x, surface.y);
}

}  // namespace vistaloom
