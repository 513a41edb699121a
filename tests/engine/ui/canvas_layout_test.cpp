/*
 * Builds small UI trees under the fixture's canvas, runs frames so that scaling and layout take
 * effect, and compares the resulting rectangles in canvas units. The tests cover anchors under
 * different screen shapes, transforms applied on top of the layout, stacked list rows and a scroll
 * bar that hides itself. Rectangles have their origin at the bottom left, so the top edge of a
 * canvas 1920 units high is at y = 1920. Sizes and anchors must be set before the frame whose
 * result is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_scaler.hpp"
#include "ui_test_world.hpp"

namespace vistaloom {
namespace {

using testing::UiWorldTest;

class CanvasLayoutTest : public UiWorldTest {};

::testing::AssertionResult Near(const UiRect& actual, const UiRect& expected) {
    // Both corners are packed into one vector so that a single loop covers the four edges; the
    // message then shows the whole rectangles and not just the edge that differs.
    const glm::vec4 a(actual.min, actual.max);
    const glm::vec4 e(expected.min, expected.max);
    for (int i = 0; i < 4; ++i) {
        if (std::abs(a[i] - e[i]) > 0.01f) {
            return ::testing::AssertionFailure()
                   << "(" << a.x << ", " << a.y << ")-(" << a.z << ", " << a.w << ") instead of ("
                   << e.x << ", " << e.y << ")-(" << e.z << ", " << e.w << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(CanvasLayoutTest, AnchoredPanelsFollowScreenSizeAndMatchMode) {
    RectTransform& bar = UiBuilder::CreatePanel(canvas.GetTransform(), "TopBar");
    // Anchored to both top corners, so the size delta's zero width means as wide as the canvas,
    // and the pivot at the top makes the 200 units hang down from the edge.
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, 200};
    bar.anchoredPosition = {0, 0};
    RectTransform& card = UiBuilder::CreatePanel(canvas.GetTransform(), "Card");
    card.Place({0.5f, 0.5f}, {800, 600});
    RectTransform& corner = UiBuilder::CreatePanel(canvas.GetTransform(), "Corner");
    // The pivot follows the anchor at the bottom right, so the offset leaves margins of 40 and the
    // panel spans 240 to 40 units from the right edge.
    corner.Place({1, 0}, {200, 100}, {-40, 40});

    struct Case {
        glm::ivec2 screen;
        float match;
        glm::vec2 canvasSize;
    };
    // Match 0 keeps the width at 1080 and match 1 keeps the height at 1920. For 540x1200 the first
    // gives a scale of 0.5 and a height of 1200 / 0.5 = 2400; the second gives 0.625 and a width
    // of 540 / 0.625 = 864.
    const Case cases[] = {
        {{1080, 1920}, 0.0f, {1080, 1920}},
        {{540, 1200}, 0.0f, {1080, 2400}},        // taller phone, width kept
        {{540, 1200}, 1.0f, {864, 1920}},         // same phone, height kept
        {{1920, 1080}, 1.0f, {3413.333f, 1920}},  // turned to landscape
        {{1920, 1080}, 0.0f, {1080, 607.5f}},
    };
    CanvasScaler& scaler = *canvas.GetGameObject().GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Screen::SetSize(c.screen.x, c.screen.y);
        scaler.matchWidthOrHeight = c.match;
        // The new screen size and match mode reach the canvas and its panels during a frame, so
        // nothing may be read before this.
        Frame();
        const glm::vec2 size = canvas.Size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.01f);
        // Canvas units times the scale factor must give back the screen's pixels.
        EXPECT_NEAR(size.x * canvas.ScaleFactor(), float(c.screen.x), 0.01f);
        EXPECT_TRUE(Near(bar.Rect(), UiRect{{0, size.y - 200}, size}));
        EXPECT_TRUE(Near(card.Rect(), UiRect{size * 0.5f - glm::vec2(400, 300),
                                             size * 0.5f + glm::vec2(400, 300)}));
        EXPECT_TRUE(Near(corner.Rect(), UiRect{{size.x - 240, 40}, {size.x - 40, 140}}));
    }
}

TEST_F(CanvasLayoutTest, ScaleAndMoveOfTheTransformCarryTheChildren) {
    RectTransform& card = UiBuilder::CreatePanel(canvas.GetTransform(), "Card");
    card.Place({0.5f, 0.5f}, {400, 200});
    RectTransform& badge = UiBuilder::CreatePanel(card.GetTransform(), "Badge");
    badge.Place({1, 1}, {40, 40});
    card.GetTransform().SetLocalScale({2, 2, 1});
    card.GetTransform().SetLocalPosition({100, 0, 0});
    Frame();
    // The card's centre moves from (540, 960) to (640, 960), and doubling its 400x200 size puts
    // the edges 400 and 200 away from there.
    EXPECT_EQ(card.Rect(), (UiRect{{240, 760}, {1040, 1160}}));
    // The badge sits in the card's top right corner and inherits the scale, so its 40 units become
    // 80.
    EXPECT_EQ(badge.Rect(), (UiRect{{960, 1080}, {1040, 1160}}));
}

TEST_F(CanvasLayoutTest, ListsStackRowsAndRowsKeepTwoSlots) {
    ScrollRect& list = UiBuilder::CreateScrollList(canvas.GetTransform(), "List", 20.0f);
    Transform& content = list.content->GetTransform();
    RectTransform& header = UiBuilder::CreatePanel(content, "Header");
    header.sizeDelta.y = 100;
    RectTransform& full = UiBuilder::CreateRow(content, "Row0", 300, 2, 30);
    UiBuilder::CreatePanel(full.GetTransform(), "A");
    UiBuilder::CreatePanel(full.GetTransform(), "B");
    RectTransform& half = UiBuilder::CreateRow(content, "Row1", 300, 2, 30);
    RectTransform& lone = UiBuilder::CreatePanel(half.GetTransform(), "C");
    RectTransform& hidden = UiBuilder::CreatePanel(content, "Hidden");
    hidden.sizeDelta.y = 500;
    // An inactive child takes up neither its 500 units nor a gap, which is why the height below
    // leaves it out.
    hidden.GetGameObject().SetActive(false);
    Frame();

    const float pad = Style::SPACE_L;
    EXPECT_FLOAT_EQ(list.content->Rect().Size().y, pad + 100 + 20 + 300 + 20 + 300 + pad);
    EXPECT_FLOAT_EQ(header.Rect().max.y, 1920 - pad);
    // The 120 is the header's 100 plus one gap of 20.
    EXPECT_FLOAT_EQ(full.Rect().max.y, 1920 - pad - 120);
    EXPECT_FLOAT_EQ(full.Rect().Size().x, 1080 - 2 * pad);
    // Two slots share what remains after the padding on both sides and the gap of 30 between them.
    const float cell = (1080 - 2 * pad - 30) / 2;
    // A single panel still gets one slot's width and does not stretch over the row.
    EXPECT_FLOAT_EQ(lone.Rect().Size().x, cell);
    EXPECT_FLOAT_EQ(lone.Rect().min.x, pad);
    const RectTransform& second =
        *full.GetTransform().GetChild(1)->GetGameObject().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(second.Rect().min.x, pad + cell + 30);
}

TEST_F(CanvasLayoutTest, AListCanHideItsScrollBarWhileEverythingFits) {
    ScrollRect& list = UiBuilder::CreateScrollList(canvas.GetTransform(), "List");
    list.hideScrollbarWhenContentFits = true;
    RectTransform& row = UiBuilder::CreatePanel(list.content->GetTransform(), "Row");
    row.sizeDelta.y = 600;
    // Two frames give the bar time to follow a content height that was laid out in the frame
    // before.
    Frame();
    Frame();
    EXPECT_FALSE(list.verticalScrollbar->GetGameObject().ActiveSelf()) << "nothing to scroll";
    // Now taller than the 1920 units of the canvas, so the bar has to come back.
    row.sizeDelta.y = 4000;
    Frame();
    Frame();
    EXPECT_TRUE(list.verticalScrollbar->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace vistaloom
