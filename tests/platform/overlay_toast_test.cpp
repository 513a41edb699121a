/*
 * Drives an OverlayToast through whole frames of a World and checks how long its message lasts,
 * how it looks in a rendered image and where it sits among other controls. A test sets the Screen
 * size first, then builds the World and the toast, and runs at least one frame after Show before
 * it reads a result. The timing test looks at the toast's text and opacity. The two placement
 * tests take the pill from the toast's first child and multiply its canvas rectangle by the canvas
 * scale factor to get pixels. Screen size and time scale are set through static calls, not on the
 * World.
 */
#include "platform/overlay_toast.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_event.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/gl_test_context.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_test_world.hpp"

namespace vistaloom {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

void Frames(World& world, float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) {
        world.Frame(FRAME);
    }
}

class OverlayToastTest : public testing::GlTest {
protected:
    static void SetUpTestSuite() { testing::RegisterTestFonts(); }
};

TEST_F(OverlayToastTest, AMessageStaysAboutTwoSecondsOfRealTimeThenFades) {
    Screen::SetSize(1080, 1920);
    World world;
    OverlayToast& toast = OverlayToast::Create(world);
    world.Frame(FRAME);
    EXPECT_EQ(toast.Shown(), "");

    // Game time stopped (a paused game) does not hold the toast up.
    Time::SetTimeScale(0.0f);
    toast.Show("picture shared");
    Frames(world, 1.6f);
    EXPECT_EQ(toast.Shown(), "picture shared");
    EXPECT_FLOAT_EQ(toast.Opacity(), 1.0f);
    // Now 1.8 seconds after Show. The fade must have begun after 1.6 seconds and still be running
    // here, hence the strict bounds on both sides.
    Frames(world, 0.2f);
    EXPECT_GT(toast.Opacity(), 0.0f);
    EXPECT_LT(toast.Opacity(), 1.0f) << "fading";

    // A new message replaces it and gets its full time.
    toast.Show("share failed");
    // The second Show came in mid-fade. Had the old timer gone on, this point would be 3.4 seconds
    // into it and the text long gone.
    Frames(world, 1.6f);
    EXPECT_EQ(toast.Shown(), "share failed");
    EXPECT_FLOAT_EQ(toast.Opacity(), 1.0f);
    Frames(world, 0.5f);
    // At 2.1 seconds the toast is over, and the text is emptied along with the opacity, so an
    // empty Shown() means nothing is on display.
    EXPECT_EQ(toast.Shown(), "");
    EXPECT_FLOAT_EQ(toast.Opacity(), 0.0f);
}

// Drawn over a full-screen button at every screen shape: the pill lies inside the screen, its
// text is drawn light on dark, and the button below still takes the tap.
TEST_F(OverlayToastTest, SitsOverEverythingLegiblyAtEveryScreenShapeAndLetsTapsThrough) {
    const glm::ivec2 screens[] = {{768, 1024}, {1080, 1920}, {1080, 2400},
                                  {1024, 768}, {1920, 1080}, {2400, 1080}};
    for (const glm::ivec2 screen : screens) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        // The renderer is started for this screen size and ended by the TearDown() call at the
        // bottom of the loop body, before the next size begins.
        StartGl(screen);
        Screen::SetSize(screen.x, screen.y);
        World world;
        UiBuilder::CreateEventSystem(world);
        Canvas& below = UiBuilder::CreateCanvas(world, "Popups", 100);
        Button& button = UiBuilder::CreateButton(below.GetTransform(), "Everywhere", "");
        // Stretched over its whole canvas, the button lies under the pill wherever the toast
        // places it, so the tap below has a target.
        RectTransform::Of(button.GetGameObject()).Stretch();
        int clicks = 0;
        button.onClick.Add([&clicks] { ++clicks; });
        OverlayToast& toast = OverlayToast::Create(world);
        toast.Show("Connection failed");
        world.Frame(FRAME);

        renderer->BeginFrame({});
        Canvas::DrawAll(world, *renderer);
        renderer->EndFrame();
        const Image frame = renderer->CaptureFrame();
        WritePng(OutputFile("toast_" + std::to_string(screen.x) + "x" + std::to_string(screen.y) +
                            ".png"),
                 frame);

        // The pill's pixel rectangle from its laid-out canvas rectangle.
        const Canvas& own = *toast.GetGameObject().GetComponent<Canvas>();
        const UiRect pill =
            RectTransform::Of(toast.GetTransform().GetChild(0)->GetGameObject()).Rect();
        const glm::vec2 min = pill.min * own.ScaleFactor();
        const glm::vec2 max = pill.max * own.ScaleFactor();
        EXPECT_GE(min.x, 0.0f);
        EXPECT_LE(max.x, float(screen.x));
        // The limit follows the shorter side: 37.8 pixels at 1080x1920 and at 1920x1080 alike.
        EXPECT_GT(max.y - min.y, 0.035f * std::min(screen.x, screen.y))
            << "tall enough to read on the short side";
        int light = 0;
        int dark = 0;
        // Canvas y grows upwards while image rows count from the top, so the row is flipped: on a
        // screen 1920 high, a pill centred at y 400 is read at row 1519.
        const int row = screen.y - 1 - int((min.y + max.y) * 0.5f);
        for (int x = int(min.x) + 30; x < int(max.x) - 30; ++x) {
            const glm::u8vec4 pixel = frame.At(x, row);
            // Red alone stands for brightness. Values from 60 to 200, such as blended letter
            // edges, count as neither light nor dark.
            light += pixel.r > 200 ? 1 : 0;
            dark += pixel.r < 60 ? 1 : 0;
        }
        EXPECT_GT(light, 5) << "letters across the middle";
        EXPECT_GT(dark, light) << "on a dark pill";

        const glm::vec2 centre = (min + max) * 0.5f;
        // Press and release go into separate frames at the pill's centre. Input shares the
        // canvas's upward y, so this point is not flipped as the image row was.
        world.GetInput().Push(InputEvent::MouseDown(0, centre));
        world.Frame(FRAME);
        world.GetInput().Push(InputEvent::MouseUp(0, centre));
        world.Frame(FRAME);
        EXPECT_EQ(clicks, 1);
        TearDown();
    }
}

// A popup's button where the toast usually goes ("picture shared" over a card's "Not now"), at
// each shape: the pill moves clear of it; a button the player cannot press now (greyed out) does
// not move it.
TEST_F(OverlayToastTest, NeverCoversAControlThePlayerCanPress) {
    for (const glm::ivec2 screen : {glm::ivec2{1080, 1920}, glm::ivec2{390, 844},
                                    glm::ivec2{844, 390}, glm::ivec2{1920, 1080}}) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        Screen::SetSize(screen.x, screen.y);
        World world;
        UiBuilder::CreateEventSystem(world);
        Canvas& below = UiBuilder::CreateCanvas(world, "Popups", 100);
        Button& notNow = UiBuilder::CreateButton(below.GetTransform(), "Not Now", "Not now");
        Button& greyed = UiBuilder::CreateButton(below.GetTransform(), "Greyed", "Later");
        greyed.interactable = false;
        OverlayToast& toast = OverlayToast::Create(world);
        world.Frame(FRAME);
        const RectTransform& pill =
            RectTransform::Of(toast.GetTransform().GetChild(0)->GetGameObject());
        // Read before the first Show, this is the anchor height at which both buttons are placed.
        // The pill itself is held by reference, so later reads see where it has moved.
        const float usual = pill.anchorMin.y;
        const float popupScale = below.ScaleFactor();
        // The two canvases can have different scale factors, so their rectangles can be compared
        // only after both are turned into pixels.
        const auto pixels = [](const RectTransform& rect, float scale) {
            return UiRect{rect.Rect().min * scale, rect.Rect().max * scale};
        };
        for (Button* button : {&notNow, &greyed}) {
            RectTransform& rect = RectTransform::Of(button->GetGameObject());
            rect.Place({0.5f, usual}, {700.0f, Style::BUTTON_HEIGHT});
            rect.pivot = {0.5f, 0.5f};
        }
        // One button is active at a time, so each half of the test sees a single reason to move or
        // to stay.
        greyed.GetGameObject().SetActive(false);
        toast.Show("picture shared");
        world.Frame(FRAME);
        Canvas::LayoutAll(world);
        const float toastScale = toast.GetGameObject().GetComponent<Canvas>()->ScaleFactor();
        const UiRect covered =
            pixels(pill, toastScale)
                .Intersect(pixels(RectTransform::Of(notNow.GetGameObject()), popupScale));
        // One side at or below zero is enough for no overlap: 300 wide by -12 high passes, and so
        // do edges that just touch.
        EXPECT_LE(std::min(covered.Size().x, covered.Size().y), 0.0f) << "covers \"Not now\"";
        EXPECT_GE(pixels(pill, toastScale).min.y, 0.0f);
        EXPECT_LE(pixels(pill, toastScale).max.y, static_cast<float>(screen.y));

        notNow.GetGameObject().SetActive(false);
        greyed.GetGameObject().SetActive(true);
        toast.Show("picture shared");
        world.Frame(FRAME);
        Canvas::LayoutAll(world);
        // An offset of zero puts the pill back on its anchor, so the shift made for the first
        // button must not carry over to the next message.
        EXPECT_FLOAT_EQ(pill.anchoredPosition.y, 0.0f) << "a greyed-out button keeps it in place";
    }
}

}  // namespace
}  // namespace vistaloom
