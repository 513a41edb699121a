/*
 * Checks that pictures survive encoding, decoding and resizing in their own pixel format, and that
 * they are turned into texels and mip levels correctly. The codec tests compare pixels after a
 * round trip through a file or a memory buffer, exactly for PNG and within a tolerance for JPEG.
 * The mip test runs the in-place halving beside HalfApart, a plain reference that writes to a
 * separate buffer, and compares the two level by level down to 1 x 1.
 */
#include "engine/render/image.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/render/gpu_texels.hpp"

namespace vistaloom {
namespace {

// A picture whose every pixel differs, in the format asked for; the RGBA one has transparency.
Image Gradient(int width, int height, PixelFormat format) {
    // The casts below wrap modulo 256, so larger pictures still get varied bytes: at (7, 7) alpha
    // is 255 - 833 = -578, stored as 190. Row 0 and column 0 stay opaque because x * y is zero
    // there.
    Image image(width, height, {0, 0, 0, 255}, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 37 + y * 11),
                       static_cast<std::uint8_t>(y * 53), static_cast<std::uint8_t>(255 - x * 29),
                       static_cast<std::uint8_t>(255 - x * y * 17)});
        }
    }
    return image;
}

// The sizes are asserted first so that the loops do not read outside the actual picture. A failed
// assertion leaves this helper, not the test that called it.
void ExpectSamePixels(const Image& actual, const Image& expected) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            ASSERT_EQ(actual.At(x, y), expected.At(x, y)) << x << ", " << y;
        }
    }
}

// A file without alpha decodes to three bytes a pixel, one with alpha keeps four; the pixels
// are the ones written either way.
TEST(Image, APngDecodesInTheFormatItWasWritten) {
    const auto folder = std::filesystem::temp_directory_path() / "vistaloom_image_formats";
    std::filesystem::create_directories(folder);
    for (const PixelFormat format : {PixelFormat::Rgb, PixelFormat::Rgba}) {
        SCOPED_TRACE(BytesPerPixel(format));
        const Image written = Gradient(5, 3, format);
        WritePng(folder / "picture.png", written);
        const Image read = ReadImage(folder / "picture.png");
        EXPECT_EQ(read.format, format);
        EXPECT_EQ(read.bytes.size(), 5u * 3u * BytesPerPixel(format));
        ExpectSamePixels(read, written);
        const std::vector<std::uint8_t> png = EncodePng(written);
        ExpectSamePixels(DecodeImage(png.data(), png.size()), written);
    }
    EXPECT_THROW(ReadImage(folder / "missing.png"), ImageError);
}

TEST(Image, AJpegAndAResizeKeepAnOpaquePictureInThreeBytes) {
    // A single flat colour keeps JPEG loss and resize filtering within the tolerance of 3. Alpha
    // is compared exactly, since a three-byte pixel reads back as 255.
    const Image flat(8, 6, {200, 120, 40, 255}, PixelFormat::Rgb);
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(flat, 95);
    const Image decoded = DecodeImage(jpeg.data(), jpeg.size());
    EXPECT_EQ(decoded.format, PixelFormat::Rgb);
    const Image resized = ResizeImage(decoded, 4, 3);
    EXPECT_EQ(resized.format, PixelFormat::Rgb);
    for (const glm::u8vec4 pixel : {decoded.At(7, 5), resized.At(0, 0), resized.At(3, 2)}) {
        EXPECT_NEAR(pixel.r, 200, 3);
        EXPECT_NEAR(pixel.g, 120, 3);
        EXPECT_NEAR(pixel.b, 40, 3);
        EXPECT_EQ(pixel.a, 255);
    }
    // One byte short of 8 * 6 * 3 = 144, the buffer no longer matches the stated size, and
    // encoding must refuse it.
    Image malformed = flat;
    malformed.bytes.pop_back();
    EXPECT_THROW(EncodePng(malformed), ImageError);
}

// Level 0 as the GPU takes it: the bottom row first, colour premultiplied.
TEST(GpuTexels, RowsStartAtTheBottomPremultiplied) {
    Image picture(2, 2, {0, 0, 0, 255});
    picture.Set(0, 0, {200, 100, 50, 128});  // top-left
    picture.Set(1, 1, {10, 20, 30, 255});    // bottom-right
    // Two rows of two four-byte texels. The picture's bottom row fills bytes 0 to 7, so its right
    // pixel starts at 4 and the top-left pixel at 8. Premultiplying turns 200 into 200 * 128 /
    // 255, about 100, and leaves alpha at 128.
    std::vector<std::uint8_t> rows(16);
    GpuTexels::Rows(picture, 0, 2, rows.data());
    EXPECT_EQ(std::vector<std::uint8_t>(rows.begin() + 4, rows.begin() + 8),
              (std::vector<std::uint8_t>{10, 20, 30, 255}));
    EXPECT_EQ(std::vector<std::uint8_t>(rows.begin() + 8, rows.begin() + 12),
              (std::vector<std::uint8_t>{100, 50, 25, 128}));
}

// The next level into a buffer of its own: each texel the rounded mean of the two by two below
// it, an odd edge repeated.
std::vector<std::uint8_t> HalfApart(const std::vector<std::uint8_t>& texels, int channels,
                                    int& width, int& height) {
    // A side of one texel stays at one, and the clamp in the lambda then reads that texel twice. A
    // longer odd side rounds down: 7 becomes 3, which reads columns 0 to 5.
    const int halfWidth = std::max(width / 2, 1);
    const int halfHeight = std::max(height / 2, 1);
    std::vector<std::uint8_t> half;
    const auto at = [&](int x, int y, int c) {
        return texels[(std::min(y, height - 1) * width + std::min(x, width - 1)) * channels + c];
    };
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            for (int c = 0; c < channels; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                half.push_back(static_cast<std::uint8_t>((sum + 2) / 4));
            }
        }
    }
    // The sizes are updated last because the lambda holds them by reference and uses width as the
    // row stride.
    width = halfWidth;
    height = halfHeight;
    return half;
}

// Each level made in the buffer of the one before equals the same level made apart, odd edges
// and one-texel sides included.
TEST(GpuTexels, MipLevelsMadeInPlaceEqualLevelsMadeApart) {
    for (const PixelFormat format : {PixelFormat::Rgb, PixelFormat::Rgba}) {
        for (const auto& [width, height] : {std::pair{8, 8}, std::pair{7, 5}, std::pair{1, 6},
                                            std::pair{9, 1}, std::pair{2, 3}}) {
            SCOPED_TRACE(::testing::Message()
                         << BytesPerPixel(format) << " bytes, " << width << " x " << height);
            const Image picture = Gradient(width, height, format);
            const int channels = BytesPerPixel(format);
            std::vector<std::uint8_t> apart(picture.bytes.size());
            GpuTexels::Rows(picture, 0, height, apart.data());
            int apartWidth = width;
            int apartHeight = height;
            // The reference is halved once before the loop because FirstMipLevel starts at level
            // 1, not at the full picture.
            apart = HalfApart(apart, channels, apartWidth, apartHeight);
            int levelWidth = 0;
            int levelHeight = 0;
            std::vector<std::uint8_t> level =
                GpuTexels::FirstMipLevel(picture, levelWidth, levelHeight);
            for (;;) {
                ASSERT_EQ(levelWidth, apartWidth);
                ASSERT_EQ(levelHeight, apartHeight);
                // Only the front of the buffer is compared, as halving in place may leave it
                // longer than the current level.
                ASSERT_EQ(std::vector<std::uint8_t>(level.begin(), level.begin() + apart.size()),
                          apart);
                // The exit comes after the comparison so that the 1 x 1 level is checked too.
                if (levelWidth == 1 && levelHeight == 1) {
                    break;
                }
                GpuTexels::HalveInPlace(level.data(), channels, levelWidth, levelHeight);
                apart = HalfApart(apart, channels, apartWidth, apartHeight);
            }
        }
    }
}

}  // namespace
}  // namespace vistaloom
