// A picture the renderer samples. The GPU copy is made by the renderer on first use,
// premultiplied, with linear filtering (and mipmaps unless switched off), and remade when the
// pixels change. A texture made from a size and a source (a file, a generator) makes its pixels
// from the source when first needed and lets them go once they are on the GPU, so a picture lives
// once, there; they are made again if needed again (a new GL context). ReadablePixels reads a
// texture back wherever it lives. A texture made from an image keeps that image.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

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
    // Takes straight-alpha pixels (RGBA or RGB) and keeps them; an empty or malformed image
    // becomes one white pixel.
    explicit Texture(Image pixels);
    // A width x height texture whose pixels `source` makes, each time they are needed; an image
    // of another size, or a size or source missing, gives white pixels.
    Texture(int width, int height, std::function<Image()> source);
    // Holds `pixels` until the upload; `source` makes them again when they are needed later.
    Texture(Image pixels, std::function<Image()> source);

    // Width in pixels.
    int Width() const { return width; }
    // Height in pixels.
    int Height() const { return height; }
    // True while the CPU pixels are held.
    bool HasPixels() const { return image.has_value(); }
    // The pixels (straight alpha, top row first), made from the source if they are not held.
    const Image& Pixels() const;
    // Replaces the pixels with ones it keeps; the GPU copy is refreshed before the next draw.
    void SetPixels(Image pixels);
    // Replaces the pixels with ones `source` makes, as the sized constructor does; the GPU copy
    // is refreshed before the next draw.
    void SetSource(int width, int height, std::function<Image()> source);
    // A readable copy of the whole picture: the pixels held, or the GPU copy read back, or the
    // pixels made from the source; empty when there is none of these.
    Image ReadablePixels() const;
    // Lets the GPU copy and the pixels a source can make again go now rather than with the last
    // holder, for a texture about to be replaced; they are made again if it is drawn again.
    void Release();
    // Grows by one on every change of the pixels.
    std::uint64_t Revision() const { return revision; }

    // Build mipmaps for sampling it smaller than its size (true by default); a texture always
    // drawn at its size or larger does without them and their third more memory.
    bool mipmaps = true;
    // Art that comes into view and goes (a gallery's pictures): its GPU copy goes once it has
    // not been drawn for a while, or sooner while such copies together pass the renderer's cache
    // size, and is made again from the source (or the pixels held) when drawn again. False: the
    // GPU copy lives as long as the texture.
    bool releasedWhenUnseen = false;

    // Renderer use only: the GPU copy, or nullptr before the first draw.
    TextureBackend* Backend() const { return backend.get(); }
    // Renderer use only: replaces the GPU copy.
    void SetBackend(std::unique_ptr<TextureBackend> gpuCopy) const { backend = std::move(gpuCopy); }
    // Renderer use only: the GPU copy is made; pixels a source can make again are let go.
    void Uploaded() const;

private:
    // The pixels the source makes, or white ones where it makes none of the texture's size.
    Image Made() const;

    int width = 1;
    int height = 1;
    std::function<Image()> source;
    mutable std::optional<Image> image;
    std::uint64_t revision = 0;
    mutable std::unique_ptr<TextureBackend> backend;
};

}  // namespace vistaloom
