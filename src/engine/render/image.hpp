// RGBA images in memory (8 bits per channel, straight alpha, rows top to bottom) and their PNG
// files: what textures are made from and what a captured frame becomes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace vistaloom {

// A file that cannot be read or written as an image; the message names the file.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row is the top row

    Image() = default;
    // A width x height image filled with one colour (components 0..255).
    Image(int imageWidth, int imageHeight, glm::u8vec4 fill = {0, 0, 0, 0});

    // True when the image has no pixels.
    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y counted from the top.
    glm::u8vec4 At(int x, int y) const;
    // Sets the pixel at column x, row y counted from the top.
    void Set(int x, int y, glm::u8vec4 color);
};

// Decodes a PNG or JPEG file; throws ImageError naming the file.
Image ReadImage(const std::filesystem::path& path);
// Decodes an image held in memory; throws ImageError.
Image DecodeImage(const std::uint8_t* bytes, std::size_t size);
// Writes the image as a PNG file; throws ImageError naming the file when it cannot.
void WritePng(const std::filesystem::path& path, const Image& image);
// The image as PNG file bytes; throws ImageError for an empty image.
std::vector<std::uint8_t> EncodePng(const Image& image);
// The image as JPEG file bytes at `quality` 1..100 (alpha is dropped); throws ImageError for an
// empty image.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);
// The image scaled to width x height (both above 0), each pixel weighted by its alpha so
// transparent pixels lend no colour to their neighbours.
Image ResizeImage(const Image& image, int width, int height);

}  // namespace vistaloom
