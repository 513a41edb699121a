// A picture the renderer samples. The texture keeps its pixels (straight alpha) so game code can
// read them back; the GPU copy is made by the renderer on first use, premultiplied, with mipmaps
// and linear filtering, and remade when the pixels change.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/image.hpp"

namespace vistaloom {

// The renderer's GPU-side copy of a texture; owned by the texture so it goes away with it.
class TextureBackend {
public:
    virtual ~TextureBackend() = default;

    // The GPU copy read back through a render target (straight alpha, top row first); empty
    // where the backend cannot read (the null renderer keeps no GPU copies).
    virtual Image ReadBack() const { return {}; }
};

class Texture {
public:
    // Takes straight-alpha RGBA pixels; an empty image becomes one white pixel.
    explicit Texture(Image pixels);

    // Width in pixels.
    int Width() const { return image.width; }
    // Height in pixels.
    int Height() const { return image.height; }
    // The pixels as given (straight alpha, top row first).
    const Image& Pixels() const { return image; }
    // Replaces the pixels; the GPU copy is refreshed before the next draw.
    void SetPixels(Image pixels);
    // A readable copy of the whole picture: the pixels, or, where none are kept, the GPU copy
    // read back; empty when there is neither.
    Image ReadablePixels() const;
    // Grows by one on every change of the pixels.
    std::uint64_t Revision() const { return revision; }

    // Renderer use only: the GPU copy, or nullptr before the first draw.
    TextureBackend* Backend() const { return backend.get(); }
    // Renderer use only: replaces the GPU copy.
    void SetBackend(std::unique_ptr<TextureBackend> gpuCopy) const { backend = std::move(gpuCopy); }

private:
    Image image;
    std::uint64_t revision = 0;
    mutable std::unique_ptr<TextureBackend> backend;
};

}  // namespace vistaloom
