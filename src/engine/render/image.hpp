// Images in memory (8 bits per channel, straight alpha, rows top to bottom, RGBA or, for pictures
// with no transparency, RGB) and their PNG files: what textures are made from and what a captured
// frame becomes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vistaloom {

// A file that cannot be read or written as an image; the message names the file.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a pixel is stored: RGB has no alpha (every pixel opaque) and takes three quarters of the
// room.
enum class PixelFormat { Rgba, Rgb };

// Bytes one pixel of the format takes.
constexpr int BytesPerPixel(PixelFormat format) {
    return format == PixelFormat::Rgb ? 3 : 4;
}

struct Image {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba;
    std::vector<std::uint8_t> bytes;  // width * height pixels of the format, top row first

    Image() = default;
    // A width x height image filled with one colour (components 0..255).
    Image(int imageWidth, int imageHeight, glm::u8vec4 fill = {0, 0, 0, 0},
          PixelFormat pixelFormat = PixelFormat::Rgba);

    // True when the image has no pixels.
    bool Empty() const { return width <= 0 || height <= 0; }
    // True when the bytes hold exactly width x height pixels of the format.
    bool WellFormed() const;
    // Bytes one row takes.
    std::size_t RowBytes() const { return static_cast<std::size_t>(width) * BytesPerPixel(format); }
    // The pixel at column x, row y counted from the top (alpha 255 in RGB).
    glm::u8vec4 At(int x, int y) const;
    // Sets the pixel at column x, row y counted from the top (RGB keeps no alpha).
    void Set(int x, int y, glm::u8vec4 color);
};

// What an image file's header says, read without decoding its pixels.
struct ImageHeader {
    int width = 0;
    int height = 0;
};

// The header of PNG or JPEG bytes; nothing when they are neither or the header is cut short.
std::optional<ImageHeader> ReadImageHeader(const std::uint8_t* bytes, std::size_t size);
// Decodes a PNG or JPEG file, as RGB when the file has no alpha; throws ImageError naming the
// file.
Image ReadImage(const std::filesystem::path& path);
// Decodes an image held in memory, as RGB when it has no alpha; throws ImageError.
Image DecodeImage(const std::uint8_t* bytes, std::size_t size);
// Writes the image as a PNG file; throws ImageError naming the file when it cannot.
void WritePng(const std::filesystem::path& path, const Image& image);
// The image as PNG file bytes; throws ImageError for an empty image.
std::vector<std::uint8_t> EncodePng(const Image& image);
// The image as JPEG file bytes at `quality` 1..100 (alpha is dropped); throws ImageError for an
// empty image.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);
// The image scaled to width x height (both above 0), in its format, each pixel weighted by its
// alpha so transparent pixels lend no colour to their neighbours.
Image ResizeImage(const Image& image, int width, int height);
// The `regionWidth` x `regionHeight` part of the image whose top left pixel is (x, y), scaled to
// width x height the same way; the region must lie inside the image.
Image ResizeImageRegion(const Image& image, int x, int y, int regionWidth, int regionHeight,
                        int width, int height);

}  // namespace vistaloom
