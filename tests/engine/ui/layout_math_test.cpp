/*
 * Checks the arithmetic that turns anchors into rectangles and window sizes into canvas scale
 * factors. Both tests compare results with figures worked out by hand, and neither needs a world
 * or a renderer. Coordinates have y pointing up, so a rectangle's max corner is its top right.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vistaloom {
namespace {

TEST(AnchorRectTest, PlacesChildrenByAnchorsPivotAndSize) {
    const UiRect parent{{100, 200}, {500, 1000}};
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        UiRect expected;
    };
    // The parent is 400 by 800. In the top-left case the anchor is (100, 1000), the position moves
    // the pivot to (110, 990), and pivot (0, 1) hangs the 80 by 60 box down to y 930.
    const Case cases[] = {
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {{110, 220}, {490, 980}}},
        {"fixed size centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {{250, 575}, {350, 625}}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {80, 60}, {10, -10}, {{110, 930}, {190, 990}}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 30}, {{100, 230}, {500, 350}}},
    };
    for (const Case& c : cases) {
        const UiRect got =
            AnchorRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.position);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(CanvasScalerTest, MatchesWidthHeightOrABlend) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    const glm::vec2 tall{1080, 2400};
    scaler.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(tall), 1.0f);
    EXPECT_FLOAT_EQ(scaler.CanvasSize(tall).y, 2400.0f);
    scaler.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(tall), 1.25f);
    EXPECT_FLOAT_EQ(scaler.CanvasSize(tall).y, 1920.0f);
    scaler.matchWidthOrHeight = 0.5f;
    // The width ratio is 1 and the height ratio 1.25. Halfway is their geometric mean, about
    // 1.118, and the tolerance is tight enough to reject the plain average, 1.125.
    EXPECT_NEAR(scaler.ScaleFactor(tall), std::sqrt(1.25f), 1e-5f);
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({540, 960}), 0.5f);
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({0, 960}), 1.0f);  // a minimised window lays out nothing odd
}

}  // namespace
}  // namespace vistaloom
