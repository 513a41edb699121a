#include <gtest/gtest.h>

#include "engine/render/gl_test_context.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/render/texture.hpp"

namespace vistaloom {
namespace {

// Five pixels a row: the three-byte rows are not a multiple of four bytes long. RGB keeps no
// transparency.
Image Checker(PixelFormat format = PixelFormat::Rgba) {
    Image image(5, 3, {200, 40, 10, 255}, format);
    image.Set(0, 0, {10, 220, 90, 255});  // top-left
    image.Set(4, 2, {30, 60, 250, 128});  // bottom-right, half transparent
    image.Set(2, 1, {0, 0, 0, 0});        // fully transparent
    return image;
}

void Draw(Renderer& renderer, const Texture& texture) {
    UiQuad quad;
    quad.min = {0, 0};
    quad.max = {5, 3};
    quad.texture = &texture;
    renderer.BeginFrame({});
    renderer.SubmitUi(quad);
    renderer.EndFrame();
}

class TextureReadbackTest : public testing::GlTest {};

// The GPU copy read back through a render target gives the picture as uploaded, in either
// format: the same orientation, straight alpha again (within the rounding of premultiplying).
TEST_F(TextureReadbackTest, TheGpuCopyReadsBackAsThePicture) {
    StartGl({16, 16});
    for (const PixelFormat format : {PixelFormat::Rgba, PixelFormat::Rgb}) {
        SCOPED_TRACE(BytesPerPixel(format));
        const Texture texture(Checker(format));
        Draw(*renderer, texture);
        ASSERT_NE(texture.Backend(), nullptr);
        const Image back = texture.Backend()->ReadBack();
        ASSERT_EQ(back.width, 5);
        ASSERT_EQ(back.height, 3);
        const Image expected = Checker(format);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                SCOPED_TRACE(::testing::Message() << x << ", " << y);
                EXPECT_TRUE(testing::Near(back.At(x, y), expected.At(x, y), 2));
            }
        }
        // Drawing goes on as before: the frame buffer was restored.
        Draw(*renderer, texture);
        EXPECT_TRUE(testing::Near(renderer->CaptureFrame().At(0, 15), {200, 40, 10, 255}, 2));
    }
}

TEST(TextureReadbackNullTest, TheNullRendererKeepsNoGpuCopyToRead) {
    NullRenderer renderer({16, 16});
    const Texture texture(Checker());
    Draw(renderer, texture);
    EXPECT_EQ(texture.Backend(), nullptr);
    EXPECT_EQ(texture.ReadablePixels().width, 5) << "the pixels it kept are its readable copy";

    // Pixels a source makes again are made for the reader and not held on.
    const Texture sourced(5, 3, [] { return Checker(); });
    Draw(renderer, sourced);
    EXPECT_EQ(sourced.ReadablePixels().At(4, 2), glm::u8vec4(30, 60, 250, 128));
    EXPECT_FALSE(sourced.HasPixels());
}

}  // namespace
}  // namespace vistaloom
