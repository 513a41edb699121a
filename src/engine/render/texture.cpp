#include "engine/render/texture.hpp"

namespace vistaloom {
namespace {

bool Malformed(const Image& pixels) {
    return pixels.Empty() ||
           pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4;
}

Image OrWhite(Image pixels) {
    if (Malformed(pixels)) {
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
    if (pixelsWide > 0 && pixelsHigh > 0) {
        width = pixelsWide;
        height = pixelsHigh;
    }
}

Texture::Texture(Image pixels, std::function<Image()> pixelSource) : Texture(std::move(pixels)) {
    source = std::move(pixelSource);
}

const Image& Texture::Pixels() const {
    if (!image) {
        Image made = source ? source() : Image();
        image = made.width == width && made.height == height && !Malformed(made)
                    ? std::move(made)
                    : Image(width, height, {255, 255, 255, 255});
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
    return source ? Image(Pixels()) : Image();
}

void Texture::SetPixels(Image pixels) {
    image = OrWhite(std::move(pixels));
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

void Texture::Uploaded() const {
    if (source) {
        image.reset();
    }
}

}  // namespace vistaloom
