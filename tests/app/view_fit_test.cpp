#include "app/view_fit.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/hud_style.hpp"
#include "engine/ui/canvas_scaler.hpp"

namespace vistaloom {
namespace {

TEST(ViewFit, PictureFitsBetweenTheWinTextAndButtonsAndTheCloudStaysOnScreen) {
    ViewFit::Picture picture;
    picture.halfSize = {3.75f, 3.75f};
    picture.cloudRadius = 5.66f;
    const glm::vec2 screens[] = {{768, 1024},  {1024, 768},  {540, 960},   {960, 540},
                                 {390, 844},   {1080, 2400}, {2400, 1080}, {1080, 2520},
                                 {2520, 1080}, {1280, 720}};
    for (const glm::vec2 screen : screens) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        CanvasScaler scaler;
        scaler.matchWidthOrHeight = screen.x > screen.y ? 1.0f : HudStyle::MATCH_WIDTH_OR_HEIGHT;
        const float scale = scaler.ScaleFactor(screen);
        const float size = ViewFit::OrthographicSizeFor(screen, scale, picture);
        const float pixelsPerUnit = screen.y * 0.5f / size;

        // The won picture, centred: background on both sides, clear of the panel.
        const glm::vec2 half = picture.halfSize * pixelsPerUnit;
        EXPECT_LT(half.x, screen.x * 0.5f - 10.0f);
        const float textBottom =
            screen.y * HudStyle::WIN_TEXT_ANCHOR_Y - HudStyle::WIN_TEXT_HEIGHT * 0.5f * scale;
        const float buttonsTop =
            (HudStyle::WIN_BUTTONS_LIFT + HudStyle::WIN_BUTTONS_HEIGHT * 0.5f) * scale;
        EXPECT_LE(screen.y * 0.5f + half.y, textBottom);
        EXPECT_GE(screen.y * 0.5f - half.y, buttonsTop);
        // The cloud's disc on the screen.
        const float cloud = picture.cloudRadius * pixelsPerUnit;
        EXPECT_LE(cloud, screen.x * 0.5f + 0.01f);
        EXPECT_LE(cloud, screen.y * 0.5f + 0.01f);
        // And no larger than the stricter need: the cloud or the picture is up against its limit.
        const float slack =
            std::min({textBottom - (screen.y * 0.5f + half.y),
                      screen.y * 0.5f - half.y - buttonsTop, screen.x * 0.5f - half.x});
        EXPECT_TRUE(cloud > std::min(screen.x, screen.y) * 0.5f - 1.0f ||
                    slack < Style::SPACE_M * scale + 1.0f);
    }
}

}  // namespace
}  // namespace vistaloom
