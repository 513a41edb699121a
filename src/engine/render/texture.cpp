/*
 * Holds a picture's size and revision while its pixels come and go. Pixels are either kept for
 * good or made by a source on demand, and Uploaded drops only those a source can make again.
 * Replacing them raises the revision and leaves the old backend in place.
 */
#include "engine/render/texture.hpp"

namespace vistaloom {
namespace {

Image OrWhite(Image pixels) {
    if (!pixels.WellFormed()) {
        return Image(1, 1, {255, 255, 255, 255});
    }
    return pixels;
}

}  // namespace

Texture::Texture(Image pixels) : image(OrWhite(std::move(pixels))) {
    width = image->width;
    height = image->height;
}

Texture::Texture(int pixelsWide, int pixelsHigh, std::function<Image()> pixelSource)
    : source(std::move(pixelSource)) {
    // Without a usable size the texture stays at the default 1 x 1.
    if (pixelsWide > 0 && pixelsHigh > 0) {
        width = pixelsWide;
        height = pixelsHigh;
    }
}

Texture::Texture(Image pixels, std::function<Image()> pixelSource) : Texture(std::move(pixels)) {
    source = std::move(pixelSource);
}

Image Texture::Made() const {
    Image made = source ? source() : Image();
    // The size was announced before the pixels existed, so it wins: a 64 x 32 image for a 64 x 64
    // texture is replaced by 64 x 64 white.
    if (made.width == width && made.height == height && made.WellFormed()) {
        return made;
    }
    return Image(width, height, {255, 255, 255, 255});
}

const Image& Texture::Pixels() const {
    if (!image) {
        image = Made();
    }
    return *image;
}

Image Texture::ReadablePixels() const {
    if (image) {
        return *image;
    }
    if (backend) {
        Image back = backend->ReadBack();
        if (!back.Empty()) {
            return back;
        }
    }
    // Made for the caller only: holding them would undo letting them go.
    return source ? Made() : Image();
}

void Texture::SetPixels(Image pixels) {
    image = OrWhite(std::move(pixels));
    // Clearing the source makes Uploaded keep these pixels, which nothing could make again.
    source = nullptr;
    width = image->width;
    height = image->height;
    ++revision;
}

void Texture::SetSource(int pixelsWide, int pixelsHigh, std::function<Image()> pixelSource) {
    source = std::move(pixelSource);
    image.reset();
    const bool sized = pixelsWide > 0 && pixelsHigh > 0;
    width = sized ? pixelsWide : 1;
    height = sized ? pixelsHigh : 1;
    ++revision;
}

void Texture::Release() {
    backend.reset();
    Uploaded();
}

void Texture::Uploaded() const {
    // Without a source the held image is the only CPU copy, so it stays.
    if (source) {
        image.reset();
    }
}

}  // namespace vistaloom
