/*
 * Checks how the setter picks the canvas scaler's match value from the screen's shape. A screen
 * less tall than 16:9 gets 1, and any other keeps the value the scene gave it. The choice is made
 * when the canvas is enabled and again in later frames after a resize.
 */
#include "hud/canvas_scale_mode_setter.hpp"

#include <gtest/gtest.h>

#include "engine/input/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "support/log_capture.hpp"

namespace vistaloom {
namespace {

struct ScreenCase {
    glm::ivec2 pixels;
    float match;
    bool logged;
};

TEST(CanvasScaleModeSetterTest, ScreensLessTallThanSixteenByNineMatchTheHeight) {
    // The dividing ratio is 1920 / 1080, about 1.78. The tablet has 1024 / 768, about 1.33, and so
    // falls below it.
    const ScreenCase cases[] = {
        {{1080, 1920}, 0.25f, false},  // exactly 16:9 keeps the scene's setting
        {{540, 960}, 0.25f, false},   {{1080, 2400}, 0.25f, false},
        {{768, 1024}, 1.0f, true},  // a 4:3 tablet
        {{1920, 1080}, 1.0f, true},   {{2520, 1080}, 1.0f, true},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pixels.x << "x" << c.pixels.y);
        Screen::SetSize(c.pixels.x, c.pixels.y);
        World world;
        GameObject& canvas = world.CreateGameObject("Canvas");
        // Kept inactive until the scaler has its value and the log is being captured, because
        // enabling the canvas is what triggers the choice.
        canvas.SetActive(false);
        CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
        scaler.matchWidthOrHeight = 0.25f;
        canvas.AddComponent<CanvasScaleModeSetter>();
        LogCapture log;
        canvas.SetActive(true);
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match);
        EXPECT_EQ(log.Contains("CHANGED"), c.logged);
    }
}

TEST(CanvasScaleModeSetterTest, FollowsAResizedWindowBackToTheScenesSetting) {
    Screen::SetSize(540, 960);
    World world;
    GameObject& canvas = world.CreateGameObject("Canvas");
    CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<CanvasScaleModeSetter>();
    Screen::SetSize(960, 540);
    world.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 1.0f);
    Screen::SetSize(540, 960);
    world.Frame(1.0f / 60.0f);
    // The scaler was left at its initial value here, so 0 is the setting to return to.
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.0f);
}

}  // namespace
}  // namespace vistaloom
