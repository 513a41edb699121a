/*
 * Turns a picture stored top row first with straight alpha into texels ready for upload. Rows
 * flips and premultiplies; FirstMipLevel calls it for two rows at a time and averages them, so
 * level 1 needs no full premultiplied level 0; HalveInPlace then makes a further level out of the
 * one before. Both halving methods share Half and AverageRows, so their sizes and rounding agree.
 * Nothing is kept between calls: the caller carries the buffer, width and height along.
 */
#include "engine/render/gpu_texels.hpp"

#include <algorithm>

namespace vistaloom {
namespace {

// Rounds down but stops at 1, so a side of 5 goes to 2, then 1, and a long thin level can still
// halve its other side.
int Half(int size) {
    return std::max(size / 2, 1);
}

// One row of the next level from two rows of this one. Writing may start where row0 starts: each
// texel is written after the texels it reads, and before any it still has to read.
void AverageRows(const std::uint8_t* row0, const std::uint8_t* row1, int width, int channels,
                 std::uint8_t* out) {
    const int halfWidth = Half(width);
    for (int x = 0; x < halfWidth; ++x) {
        // The clamp matters at width 1, where the one column counts twice; at width 5 the two
        // results read columns 0 to 3.
        const int x0 = std::min(x * 2, width - 1) * channels;
        const int x1 = std::min(x * 2 + 1, width - 1) * channels;
        for (int c = 0; c < channels; ++c) {
            // Adding 2 before dividing rounds to nearest: a sum of 7 gives 2, and four times 255
            // still gives 255.
            const unsigned sum = row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c];
            out[x * channels + c] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
    }
}

}  // namespace

void GpuTexels::Rows(const Image& image, int firstRow, int rowCount, std::uint8_t* out) {
    const std::size_t rowBytes = image.RowBytes();
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        // Texture row 0 is the last stored row: at height 4, row 0 reads stored row 3.
        const std::uint8_t* source =
            &image.bytes[static_cast<std::size_t>(image.height - 1 - row) * rowBytes];
        // RGB pixels are opaque, so premultiplying would change nothing.
        if (image.format == PixelFormat::Rgb) {
            std::copy_n(source, rowBytes, out);
        } else {
            for (std::size_t i = 0; i < rowBytes; i += 4) {
                const unsigned alpha = source[i + 3];
                // Adding 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255 = 100.
                out[i] = static_cast<std::uint8_t>((source[i] * alpha + 127) / 255);
                out[i + 1] = static_cast<std::uint8_t>((source[i + 1] * alpha + 127) / 255);
                out[i + 2] = static_cast<std::uint8_t>((source[i + 2] * alpha + 127) / 255);
                out[i + 3] = static_cast<std::uint8_t>(alpha);
            }
        }
        out += rowBytes;
    }
}

std::vector<std::uint8_t> GpuTexels::FirstMipLevel(const Image& image, int& width, int& height) {
    const int channels = BytesPerPixel(image.format);
    const std::size_t rowBytes = image.RowBytes();
    width = Half(image.width);
    height = Half(image.height);
    std::vector<std::uint8_t> level(static_cast<std::size_t>(width) * height * channels);
    std::vector<std::uint8_t> pair(rowBytes * 2);
    for (int y = 0; y < height; ++y) {
        // Averaging happens after premultiplying, so a transparent texel adds no colour. The clamp
        // pairs a picture one row high with itself.
        Rows(image, std::min(y * 2, image.height - 1), 1, pair.data());
        Rows(image, std::min(y * 2 + 1, image.height - 1), 1, pair.data() + rowBytes);
        AverageRows(pair.data(), pair.data() + rowBytes, image.width, channels,
                    &level[static_cast<std::size_t>(y) * width * channels]);
    }
    return level;
}

void GpuTexels::HalveInPlace(std::uint8_t* texels, int channels, int& width, int& height) {
    // Reads step by the old row length while writes pack the shorter rows, so width and height may
    // change only after the loop.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    const int halfWidth = Half(width);
    const int halfHeight = Half(height);
    // Row y of the next level lands before rows 2y and 2y + 1 of this one, which it reads.
    for (int y = 0; y < halfHeight; ++y) {
        const std::uint8_t* row0 =
            texels + static_cast<std::size_t>(std::min(y * 2, height - 1)) * rowBytes;
        const std::uint8_t* row1 =
            texels + static_cast<std::size_t>(std::min(y * 2 + 1, height - 1)) * rowBytes;
        AverageRows(row0, row1, width, channels,
                    texels + static_cast<std::size_t>(y) * halfWidth * channels);
    }
    width = halfWidth;
    height = halfHeight;
}

}  // namespace vistaloom
