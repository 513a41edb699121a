/*
 * Builds the stb libraries into this unit and wraps them so that the rest of the program sees only
 * Image and ImageError. Reading goes from file bytes through Decode to a decoder-owned buffer,
 * which ToImage copies into an Image of three or four channels. Writing first checks WellFormed,
 * since the encoders trust the sizes they are given, then sends the result to a file or, through
 * AppendBytes, to a vector. Resizing works on the stored bytes directly and keeps the pixel
 * format.
 */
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
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/file_bytes.hpp"

namespace vistaloom {

// A side of zero or less gives an image of 0 x 0 with no bytes, so a negative size never reaches
// the allocation below.
Image::Image(int imageWidth, int imageHeight, glm::u8vec4 fill, PixelFormat pixelFormat)
    : width(imageWidth), height(imageHeight), format(pixelFormat) {
    if (width <= 0 || height <= 0) {
        width = 0;
        height = 0;
        return;
    }
    const std::size_t step = BytesPerPixel(format);
    bytes.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * step);
    for (std::size_t i = 0; i < bytes.size(); i += step) {
        // Copies the first three or four components of the colour; in RGB the fill's alpha is
        // dropped.
        std::memcpy(&bytes[i], &fill[0], step);
    }
}

// The fields are public and can drift apart, so the encoders ask this first. A 2 x 2 RGB image
// must hold exactly 12 bytes. Empty is tested first, which keeps a negative height out of the
// unsigned product.
bool Image::WellFormed() const {
    return !Empty() && bytes.size() == RowBytes() * static_cast<std::size_t>(height);
}

// The position is not checked: x and y must lie inside the image. In an RGB image 4 pixels wide,
// pixel (2, 1) starts at byte 1 * 12 + 2 * 3 = 18.
glm::u8vec4 Image::At(int x, int y) const {
    const std::size_t offset = static_cast<std::size_t>(y) * RowBytes() +
                               static_cast<std::size_t>(x) * BytesPerPixel(format);
    const std::uint8_t alpha = format == PixelFormat::Rgb ? 255 : bytes[offset + 3];
    return {bytes[offset], bytes[offset + 1], bytes[offset + 2], alpha};
}

// Has the same precondition as At, and writes just the format's own bytes, so in RGB the next
// pixel's red is not overwritten.
void Image::Set(int x, int y, glm::u8vec4 color) {
    std::memcpy(&bytes[static_cast<std::size_t>(y) * RowBytes() +
                       static_cast<std::size_t>(x) * BytesPerPixel(format)],
                &color[0], BytesPerPixel(format));
}

namespace {

// What the decoder made: its own buffer of width x height pixels of `channels` components (grey,
// grey and alpha, RGB or RGBA, as the file holds them).
struct Decoded {
    // The decoder allocates this buffer, so it must be released by the decoder's own free
    // function.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, &stbi_image_free};
    int width = 0;
    int height = 0;
    int channels = 0;
};

Decoded Decode(const std::uint8_t* bytes, std::size_t size) {
    Decoded decoded;
    // The file's own components, so an opaque picture is never widened to four.
    decoded.pixels.reset(stbi_load_from_memory(bytes, static_cast<int>(size), &decoded.width,
                                               &decoded.height, &decoded.channels, 0));
    if (decoded.pixels == nullptr) {
        // The message carries no path, because the bytes may come from memory; ReadImage puts the
        // path in front.
        throw ImageError(std::string("cannot decode image: ") + stbi_failure_reason());
    }
    return decoded;
}

// The decoder's pixels as an image: RGB unless the file has alpha, grey spread to colour.
Image ToImage(const Decoded& decoded) {
    // Two components are grey and alpha, four are RGBA; one and three have no alpha.
    const bool alpha = decoded.channels == 2 || decoded.channels == 4;
    Image image;
    image.width = decoded.width;
    image.height = decoded.height;
    image.format = alpha ? PixelFormat::Rgba : PixelFormat::Rgb;
    const std::size_t count = static_cast<std::size_t>(decoded.width) * decoded.height;
    const stbi_uc* source = decoded.pixels.get();
    // RGB and RGBA files already have the target layout and are copied whole. Only grey files,
    // with one or two components, go on to the loop.
    if (decoded.channels == BytesPerPixel(image.format)) {
        image.bytes.assign(source, source + count * decoded.channels);
        return image;
    }
    image.bytes.resize(count * BytesPerPixel(image.format));
    std::uint8_t* target = image.bytes.data();
    for (std::size_t i = 0; i < count; ++i) {
        // A grey and alpha pixel (90, 128) becomes (90, 90, 90, 128); a plain grey 90 becomes (90,
        // 90, 90).
        const stbi_uc grey = source[i * decoded.channels];
        *target++ = grey;
        *target++ = grey;
        *target++ = grey;
        if (alpha) {
            *target++ = source[i * decoded.channels + 1];
        }
    }
    return image;
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(const std::uint8_t* bytes, std::size_t size) {
    ImageHeader header;
    int channels = 0;
    // The decoder takes the length as an int, so a larger size is turned away before the cast
    // could change it.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        stbi_info_from_memory(bytes, static_cast<int>(size), &header.width, &header.height,
                              &channels) == 0) {
        return std::nullopt;
    }
    return header;
}

Image DecodeImage(const std::uint8_t* bytes, std::size_t size) {
    return ToImage(Decode(bytes, size));
}

Image ReadImage(const std::filesystem::path& path) {
    // Declared outside the try block so that the pixels outlive the file's bytes, which are freed
    // when the block ends.
    Decoded decoded;
    try {
        // The file's bytes go before the pixels are copied out of the decoder.
        const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
        if (!bytes) {
            throw ImageError("cannot be opened");
        }
        decoded = Decode(bytes->data(), bytes->size());
    } catch (const ImageError& error) {
        // Failures to open and to decode both pass through here and gain the path, as in "a.png:
        // cannot be opened". Other exception types go on unchanged.
        throw ImageError(path.string() + ": " + error.what());
    }
    return ToImage(decoded);
}

namespace {

// The encoder may hand over its output in several pieces, so each is added at the end. The context
// must be the byte vector whose address the encode functions pass.
void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> bytes;
    // The check comes first and short-circuits, so the encoder never reads past a byte vector that
    // is too short.
    if (!image.WellFormed() ||
        stbi_write_png_to_func(&AppendBytes, &bytes, image.width, image.height,
                               BytesPerPixel(image.format), image.bytes.data(),
                               static_cast<int>(image.RowBytes())) == 0) {
        throw ImageError("cannot encode an empty or malformed image as PNG");
    }
    return bytes;
}

// The JPEG writer takes no row length and expects tightly packed rows, which WellFormed confirms
// by size. It ignores alpha, so the stored colour of transparent pixels shows.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
    std::vector<std::uint8_t> bytes;
    if (!image.WellFormed() ||
        stbi_write_jpg_to_func(&AppendBytes, &bytes, image.width, image.height,
                               BytesPerPixel(image.format), image.bytes.data(), quality) == 0) {
        throw ImageError("cannot encode an empty or malformed image as JPEG");
    }
    return bytes;
}

Image ResizeImage(const Image& image, int width, int height) {
    return ResizeImageRegion(image, 0, 0, image.width, image.height, width, height);
}

Image ResizeImageRegion(const Image& image, int x, int y, int regionWidth, int regionHeight,
                        int width, int height) {
    Image resized(width, height, {0, 0, 0, 0}, image.format);
    const int channels = BytesPerPixel(image.format);
    // Naming the alpha channel makes the resizer weight colour by alpha while filtering and divide
    // it out again, so the result is straight alpha like the source.
    const int alphaChannel = image.format == PixelFormat::Rgba ? 3 : STBIR_ALPHA_CHANNEL_NONE;
    // Points at the region's top left pixel, while the row length passed below stays that of the
    // whole image, so each step down skips the pixels outside the region. For (10, 2) in an RGBA
    // image 100 wide, the offset is 2 * 400 + 40 = 840. Edge clamping then repeats the region's
    // own border instead of reading its neighbours.
    const std::uint8_t* first = image.bytes.data() +
                                static_cast<std::size_t>(y) * image.RowBytes() +
                                static_cast<std::size_t>(x) * channels;
    stbir_resize_uint8_generic(
        first, regionWidth, regionHeight, static_cast<int>(image.RowBytes()), resized.bytes.data(),
        width, height, static_cast<int>(resized.RowBytes()), channels, alphaChannel, 0,
        STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr);
    return resized;
}

void WritePng(const std::filesystem::path& path, const Image& image) {
    // Checked apart from the write so that the message tells a bad image from a file that could
    // not be written.
    if (!image.WellFormed()) {
        throw ImageError(path.string() + ": cannot write an empty or malformed image");
    }
    if (stbi_write_png(path.string().c_str(), image.width, image.height,
                       BytesPerPixel(image.format), image.bytes.data(),
                       static_cast<int>(image.RowBytes())) == 0) {
        throw ImageError(path.string() + ": cannot be written");
    }
}

}  // namespace vistaloom
