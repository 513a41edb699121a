/*
 * Checks the browser-side conversions: page positions to drawing buffer pixels, CSS size to buffer
 * size, and key names to engine keys.
 */
#include "engine/host/web/web_input.hpp"

#include <gtest/gtest.h>

namespace vistaloom {
namespace {

TEST(WebInput, PagePositionsBecomeDrawingBufferPixelsFromTheBottomLeft) {
    const WebCanvasSize phone{{412.0f, 839.0f}, {1082, 2202}};
    struct Case {
        glm::vec2 css;
        glm::vec2 pixels;
    };
    // Both axes are scaled by buffer size over CSS size, and y is turned round: half of 839 lands
    // on 2202 / 2 = 1101.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 2202.0f}},        // top-left corner
        {{412.0f, 839.0f}, {1082.0f, 0.0f}},    // bottom-right corner
        {{206.0f, 419.5f}, {541.0f, 1101.0f}},  // centre
    };
    for (const Case& c : cases) {
        const glm::vec2 seen = CanvasToPixels(c.css, phone);
        EXPECT_NEAR(seen.x, c.pixels.x, 0.01f);
        EXPECT_NEAR(seen.y, c.pixels.y, 0.01f);
    }
}

TEST(WebInput, TheDrawingBufferIsTheCssSizeTimesThePixelRatio) {
    // Rounded to the nearest pixel: 412 * 2.625 = 1081.5 gives 1082, and 839 * 2.625 = 2202.375
    // gives 2202.
    EXPECT_EQ(DrawingBufferSize({412.0f, 839.0f}, 2.625), glm::ivec2(1082, 2202));
    EXPECT_EQ(DrawingBufferSize({800.0f, 600.0f}, 1.0), glm::ivec2(800, 600));
    EXPECT_EQ(DrawingBufferSize({0.0f, 0.0f}, 0.0), glm::ivec2(1, 1)) << "never empty";
}

TEST(WebInput, EscapeIsTheBackKeyAndUnknownKeysAreIgnored) {
    EXPECT_EQ(KeyForWebKey("Escape"), EKey::Escape);
    // The browser reports the typed character, so both cases of a letter must give the same key.
    EXPECT_EQ(KeyForWebKey("r"), EKey::R);
    EXPECT_EQ(KeyForWebKey("R"), EKey::R);
    EXPECT_EQ(KeyForWebKey("Enter"), EKey::Return);
    EXPECT_EQ(KeyForWebKey("Shift"), EKey::None);
}

}  // namespace
}  // namespace vistaloom
