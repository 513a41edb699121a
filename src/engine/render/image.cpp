#include "engine/render/image.hpp"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
// Static, so other modules may build their own copies of these single-file libraries.
#define STB_IMAGE_STATIC
// The game's art is PNG and what it writes is PNG or JPEG: the other decoders stay out.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstring>
#include <fstream>
#include <iterator>

namespace vistaloom {

Image::Image(int imageWidth, int imageHeight, glm::u8vec4 fill)
    : width(imageWidth), height(imageHeight) {
    if (width <= 0 || height <= 0) {
        width = 0;
        height = 0;
        return;
    }
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        std::memcpy(&rgba[i], &fill[0], 4);
    }
}

glm::u8vec4 Image::At(int x, int y) const {
    const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

void Image::Set(int x, int y, glm::u8vec4 color) {
    std::memcpy(&rgba[(static_cast<std::size_t>(y) * width + x) * 4], &color[0], 4);
}

Image DecodeImage(const std::uint8_t* bytes, std::size_t size) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        throw ImageError(std::string("cannot decode image: ") + stbi_failure_reason());
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

Image ReadImage(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ImageError(path.string() + ": cannot be opened");
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    try {
        return DecodeImage(bytes.data(), bytes.size());
    } catch (const ImageError& error) {
        throw ImageError(path.string() + ": " + error.what());
    }
}

namespace {

bool WellFormed(const Image& image) {
    return !image.Empty() &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> bytes;
    if (!WellFormed(image) ||
        stbi_write_png_to_func(&AppendBytes, &bytes, image.width, image.height, 4,
                               image.rgba.data(), image.width * 4) == 0) {
        throw ImageError("cannot encode an empty or malformed image as PNG");
    }
    return bytes;
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
    std::vector<std::uint8_t> bytes;
    if (!WellFormed(image) ||
        stbi_write_jpg_to_func(&AppendBytes, &bytes, image.width, image.height, 4,
                               image.rgba.data(), quality) == 0) {
        throw ImageError("cannot encode an empty or malformed image as JPEG");
    }
    return bytes;
}

Image ResizeImage(const Image& image, int width, int height) {
    Image resized(width, height);
    stbir_resize_uint8_generic(image.rgba.data(), image.width, image.height, image.width * 4,
                               resized.rgba.data(), width, height, width * 4, 4, 3, 0,
                               STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR,
                               nullptr);
    return resized;
}

void WritePng(const std::filesystem::path& path, const Image& image) {
    if (!WellFormed(image)) {
        throw ImageError(path.string() + ": cannot write an empty or malformed image");
    }
    if (stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        throw ImageError(path.string() + ": cannot be written");
    }
}

}  // namespace vistaloom
