/*
 * Renders UI quads through the GL renderer and compares single pixels of the captured frame with
 * colours worked out by hand. A test starts GL, fills in quads and passes them to Draw, which runs
 * one frame and returns its image; At then reads that image in UI coordinates. GL has to be
 * started first because Draw uses the fixture's renderer. Draw also writes the frame as a PNG,
 * which no check reads.
 */
#include <gtest/gtest.h>

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/ui_quad.hpp"
#include "gl_test_context.hpp"

namespace vistaloom {
namespace {

using testing::GlTest;
using testing::Near;

constexpr int SIZE = 100;

class UiQuadRenderTest : public GlTest {
protected:
    // Draws the quads over a black background and returns the frame.
    Image Draw(const std::vector<UiQuad>& quads, const std::string& file) {
        renderer->BeginFrame({});
        // Submission order is painting order: a later quad is blended over the earlier ones.
        for (const UiQuad& quad : quads) {
            renderer->SubmitUi(quad);
        }
        renderer->EndFrame();
        Image frame = renderer->CaptureFrame();
        WritePng(OutputFile(file), frame);
        return frame;
    }
    // Pixel at UI coordinates (origin bottom-left).
    static glm::u8vec4 At(const Image& frame, int x, int y) { return frame.At(x, SIZE - 1 - y); }
};

TEST_F(UiQuadRenderTest, RoundedRectangleWithBorder) {
    StartGl({SIZE, SIZE});
    UiQuad button;
    button.min = {20, 20};
    button.max = {80, 80};
    button.color = {1, 0, 0, 1};
    button.cornerRadius = 15;
    button.borderWidth = 3;
    button.borderColor = {1, 1, 1, 1};
    const Image frame = Draw({button}, "ui_rounded_rect.png");

    EXPECT_TRUE(Near(At(frame, 50, 50), {255, 0, 0, 255})) << "inside";
    // The corner arc is centred on (35, 35) with radius 15. The middle of this pixel is 13.5 away
    // on both axes, about 19.1 in all, so it falls outside the arc.
    EXPECT_TRUE(Near(At(frame, 21, 21), {0, 0, 0, 255})) << "cut-off corner";
    EXPECT_TRUE(Near(At(frame, 78, 78), {0, 0, 0, 255})) << "cut-off corner";
    EXPECT_TRUE(Near(At(frame, 50, 21), {255, 255, 255, 255})) << "bottom border";
    EXPECT_TRUE(Near(At(frame, 78, 50), {255, 255, 255, 255})) << "right border";
    EXPECT_TRUE(Near(At(frame, 50, 85), {0, 0, 0, 255})) << "outside";
}

TEST_F(UiQuadRenderTest, ShadowClipOrderAndCoverageTexture) {
    StartGl({SIZE, SIZE});
    UiQuad card;
    card.min = {10, 10};
    card.max = {50, 50};
    card.color = {0, 0, 1, 1};
    card.shadowSize = 8;
    card.shadowOffset = {4, -4};
    card.shadowColor = {1, 1, 1, 1};
    // Half-transparent green over the card's right half, drawn second so it lies on top.
    UiQuad veil;
    veil.min = {30, 10};
    veil.max = {70, 50};
    veil.color = {0, 1, 0, 0.5f};
    // A coverage texture (glyph-atlas style): left half covered, right half empty.
    Image coverage(2, 1);
    coverage.Set(0, 0, {255, 255, 255, 255});
    coverage.Set(1, 0, {0, 0, 0, 0});
    // The quad stores a pointer to this texture, so it must live until Draw has returned.
    const Texture mask(coverage);
    UiQuad glyph;
    glyph.min = {60, 60};
    glyph.max = {100, 90};
    glyph.texture = &mask;
    glyph.alphaMaskTexture = true;
    glyph.color = {1, 1, 0, 1};
    glyph.clip = {0, 0, 100, 80};
    const Image frame = Draw({card, veil, glyph}, "ui_shadow_clip.png");

    EXPECT_TRUE(Near(At(frame, 20, 30), {0, 0, 255, 255})) << "card";
    EXPECT_TRUE(Near(At(frame, 40, 30), {0, 128, 128, 255})) << "veil over card";
    EXPECT_TRUE(Near(At(frame, 65, 30), {0, 128, 0, 255})) << "veil over background";
    // The offset moves the shadow's rectangle to (14, 6)-(54, 46), so y = 7 is below the card but
    // still inside it.
    const glm::u8vec4 shadow = At(frame, 30, 7);
    EXPECT_GT(shadow.r, 40) << "shadow below the card";
    // The moved shadow's top edge is at 46 and its 8 units of softness end at 54, short of 56.
    EXPECT_TRUE(Near(At(frame, 20, 56), {0, 0, 0, 255})) << "past the shadow";
    EXPECT_TRUE(Near(At(frame, 65, 70), {255, 255, 0, 255})) << "covered texel";
    // Each texel spans 20 units, with centres at x = 70 and x = 90. The middle of this pixel,
    // 80.5, gets a coverage of 0.475, or about 121 of 255, hence the wider tolerance.
    EXPECT_TRUE(Near(At(frame, 80, 70), {128, 128, 0, 255}, 8)) << "filtered between texels";
    EXPECT_TRUE(Near(At(frame, 95, 70), {0, 0, 0, 255})) << "empty texel";
    EXPECT_TRUE(Near(At(frame, 65, 85), {0, 0, 0, 255})) << "clipped away";
}

}  // namespace
}  // namespace vistaloom
