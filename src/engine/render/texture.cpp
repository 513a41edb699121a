#include "engine/render/texture.hpp"

namespace vistaloom {
namespace {

Image OrWhite(Image pixels) {
    if (pixels.Empty() ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
        return Image(1, 1, {255, 255, 255, 255});
    }
    return pixels;
}

}  // namespace

Texture::Texture(Image pixels) : image(OrWhite(std::move(pixels))) {}

Image Texture::ReadablePixels() const {
    if (!image.Empty()) {
        return image;
    }
    return backend ? backend->ReadBack() : Image();
}

void Texture::SetPixels(Image pixels) {
    image = OrWhite(std::move(pixels));
    ++revision;
}

}  // namespace vistaloom
