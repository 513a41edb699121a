/*
 * Pushes pointer events into a world of real widgets and checks which of them react. A test builds
 * its widgets under the fixture's canvas, lets a frame lay them out, then taps, drags or turns the
 * wheel and reads click counters or the list's scroll state. Pushed input is handled when a frame
 * runs, so the helpers push an event and step the world together. Screen y points up, and a list's
 * offset grows as its content moves up.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.hpp"
#include "ui_test_world.hpp"

namespace vistaloom {
namespace {

using testing::UiWorldTest;

class EventSystemTest : public UiWorldTest {
protected:
    // The listener keeps a reference to `clicks`, so the counter must outlive every tap sent to
    // the button. Several buttons may share one counter, as the rows of a list do.
    Button& MakeButton(Transform& parent, const std::string& name, glm::vec2 position,
                       int& clicks) {
        Button& button = UiBuilder::CreateButton(parent, name, name);
        RectTransform::Of(button.GetGameObject()).anchoredPosition = position;
        button.onClick.Add([&clicks] { ++clicks; });
        return button;
    }
    // A list of 30 rows, each a button filling it that counts its clicks in `clicks`.
    ScrollRect& MakeListOfButtons(int& clicks) {
        ScrollRect& list = UiBuilder::CreateScrollList(canvas.GetTransform(), "List");
        for (int i = 0; i < 30; ++i) {
            RectTransform& row = UiBuilder::CreateRow(list.content->GetTransform(), "Row", 300, 1);
            Button& button = UiBuilder::CreateButton(row.GetTransform(), "Pick", "Pick");
            // With the button stretched over its row, a test can tap a fixed screen point inside
            // the list without working out where a row's button lies.
            RectTransform::Of(button.GetGameObject()).Stretch();
            button.onClick.Add([&clicks] { ++clicks; });
        }
        return list;
    }
};

// Both buttons sit on one canvas, so the later sibling wins where they overlap. The tap at +250 is
// 50 right of the centre of "Above", while the one at -200 is 400 left of it and reaches only
// "Below".
TEST_F(EventSystemTest, TopmostWidgetTakesTheTapAndBackgroundsBlockWhatIsBelow) {
    int lower = 0;
    int upper = 0;
    Button& below = MakeButton(canvas.GetTransform(), "Below", {0, 0}, lower);
    MakeButton(canvas.GetTransform(), "Above", {200, 0}, upper);  // overlaps the right part
    Frame();
    const glm::vec2 centre = CentreOf(below);
    Tap(centre + glm::vec2(250, 0));
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    Tap(centre - glm::vec2(200, 0));
    EXPECT_EQ(lower, 1);

    // A popup layer above: its full-screen background swallows taps, even fully transparent.
    Canvas& popups = UiBuilder::CreateCanvas(world, "Popups", 10);
    UiImage& dim = UiBuilder::CreateBlocker(popups.GetTransform(), "Background", Style::CLEAR);
    int dimClicks = 0;
    // The button on the background turns a swallowed tap into a count. This shows that the tap
    // landed on the background and did not merely miss the lower button.
    dim.GetGameObject().AddComponent<Button>().onClick.Add([&dimClicks] { ++dimClicks; });
    int popupClicks = 0;
    MakeButton(popups.GetTransform(), "Continue", {0, -600}, popupClicks);
    Frame();
    Tap(centre - glm::vec2(200, 0));
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(dimClicks, 1);
    // Child 0 is the background and child 1 the "Continue" button, in order of creation. The
    // button is the later sibling, so it takes the tap and dimClicks stays at 1.
    Tap(CentreOf(*popups.GetTransform().GetChild(1)->GetGameObject().GetComponent<Button>()));
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(dimClicks, 1);

    // A panel that lets the pointer through, and a hidden layer, block nothing.
    popups.GetGameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Frame();
    Tap(centre - glm::vec2(200, 0));
    EXPECT_EQ(lower, 2);
}

// Both systems live in the same world and see the same input, so a count of 1 proves that only one
// of them acts on it. Current picks the first while it is active, and the second takes over once
// the first's object is switched off.
TEST_F(EventSystemTest, ASecondEventSystemDoesNotClickTwice) {
    int clicks = 0;
    Button& button = MakeButton(canvas.GetTransform(), "Play", {0, 0}, clicks);
    EventSystem& second = UiBuilder::CreateEventSystem(world);
    Frame();
    Tap(CentreOf(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::Current(world), &events);
    events.GetGameObject().SetActive(false);
    EXPECT_EQ(EventSystem::Current(world), &second);
    Tap(CentreOf(button));
    EXPECT_EQ(clicks, 2);
}

// Three separate switches must each stop the click: the button's own interactable flag, the flag
// of a CanvasGroup on an ancestor, and the component's enabled state. Each is turned back on
// before the next is tried, so a click that fails to come has one cause.
TEST_F(EventSystemTest, DisabledButtonsShowItAndDoNotClick) {
    int clicks = 0;
    Button& button = MakeButton(canvas.GetTransform(), "Play", {0, 0}, clicks);
    button.interactable = false;
    Frame(3);
    Tap(CentreOf(button));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.State(), Selectable::EState::Disabled);
    EXPECT_LT(button.targetGraphic->Tint().a, 1.0f);

    button.interactable = true;
    CanvasGroup& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(CentreOf(button));
    EXPECT_EQ(clicks, 0);
    group.interactable = true;
    button.SetEnabled(false);
    Tap(CentreOf(button));
    EXPECT_EQ(clicks, 0);
    button.SetEnabled(true);
    Press(CentreOf(button));
    EXPECT_EQ(button.State(), Selectable::EState::Pressed);
    Release(CentreOf(button));
    EXPECT_EQ(clicks, 1);
    // Pressed, then lifted somewhere else: no click.
    Press(CentreOf(button));
    // The point near the screen's corner is off the button. A click needs the press and the lift
    // on the same widget.
    Release({5, 5});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ScrollDragIsNotATapButASmallWobbleIs) {
    ScrollRect& list = UiBuilder::CreateScrollList(canvas.GetTransform(), "List");
    // The list covers the screen except for the top 600, so a row scrolled past its top edge still
    // has somewhere to be on the screen.
    RectTransform::Of(list.GetGameObject()).Stretch({0, 0}, {0, 600});  // room above the list
    int clicks = 0;
    Button* first = nullptr;
    for (int i = 0; i < 12; ++i) {
        RectTransform& row = UiBuilder::CreateRow(list.content->GetTransform(), "Row", 300);
        Button& button = MakeButton(row.GetTransform(), "Pick", {0, 0}, clicks);
        first = first ? first : &button;
    }
    Frame();
    const glm::vec2 start = CentreOf(*first);
    Swipe(start, start + glm::vec2(0, 4), 2);  // a finger never holds perfectly still
    EXPECT_EQ(clicks, 1);

    // Drag the list up by 500 and hold still before lifting, so it does not slide on.
    world.GetInput().Push(InputEvent::FingerDown(1, start));
    Frame();
    // Ten moves of 50 add up to 500. The row must already have lost its press after the first
    // move, since 50 is well beyond a wobble.
    for (int i = 1; i <= 10; ++i) {
        world.GetInput().Push(InputEvent::FingerMove(1, start + glm::vec2(0, 50.0f * i)));
        Frame();
        EXPECT_FALSE(first->IsPressed()) << i;
    }
    // Half a second without movement lets the drag's speed die away. Lifting straight after the
    // last move would fling the list and carry the offset beyond the 500 checked below.
    Frame(30);
    world.GetInput().Push(InputEvent::FingerUp(1, start + glm::vec2(0, 500)));
    Frame(200);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(list.Motion().Offset(), 500.0f, 20.0f);
    EXPECT_FALSE(list.Motion().IsMoving());
    EXPECT_LT(list.NormalizedPosition(), 1.0f);

    // The first row now lies above the list's top edge, still on screen but clipped away: a tap
    // there reaches nothing.
    const UiRect row = RectTransform::Of(first->GetGameObject()).Rect();
    // These two checks guard the test itself. With rows of 300 and a list top at 1320, the first
    // row starts at about 1020 to 1320 and ends at about 1520 to 1820, above the list but below
    // the screen's top at 1920.
    ASSERT_GT(row.min.y, RectTransform::Of(list.GetGameObject()).Rect().max.y);
    ASSERT_LT(row.max.y, 1920.0f);
    EXPECT_EQ(EventSystem::Raycast(world, CentreOf(*first)).object, nullptr);
    Tap(CentreOf(*first));
    EXPECT_EQ(clicks, 1);
}

// The fling covers 900 in four frames, 225 a frame, and ten seconds of frames then let it settle.
// The end values are compared exactly, so the list must stop on its limit and not just near it.
// Normalized position runs from 1 at the top to 0 at the bottom.
TEST_F(EventSystemTest, FlungListComesToRestInsideItsEndsAndReportsPositions) {
    ScrollRect& list = UiBuilder::CreateScrollList(canvas.GetTransform(), "List");
    for (int i = 0; i < 10; ++i) {
        UiBuilder::CreateRow(list.content->GetTransform(), "Row", 300);
    }
    std::vector<float> positions;
    list.onValueChanged.Add([&positions](glm::vec2 p) { positions.push_back(p.y); });
    Frame();
    EXPECT_TRUE(positions.empty());  // laying out is not scrolling

    const glm::vec2 middle{540, 900};
    Swipe(middle, middle + glm::vec2(0, 900), 4);  // a hard fling towards the bottom
    Frame(600);
    EXPECT_FALSE(list.Motion().IsMoving());
    EXPECT_EQ(list.Motion().Offset(), list.Motion().MaxOffset());
    EXPECT_EQ(list.NormalizedPosition(), 0.0f);
    EXPECT_EQ(positions.back(), 0.0f);
    // More than ten reports show that listeners hear about the movement as it goes on, not just
    // about the final position.
    EXPECT_GT(positions.size(), 10u);
    EXPECT_FLOAT_EQ(list.verticalScrollbar->Value(), 0.0f);
    const float shown = list.verticalScrollbar->Size();
    // The handle's size is the visible share of the content: ten rows of 300 without gaps would
    // give 1920 / 3000 = 0.64.
    EXPECT_NEAR(shown, 1920.0f / list.content->Rect().Size().y, 1e-4f);

    Swipe(middle, middle - glm::vec2(0, 900), 4);
    Frame(600);
    EXPECT_EQ(list.Motion().Offset(), 0.0f);
    EXPECT_EQ(list.NormalizedPosition(), 1.0f);
}

// The first tap only catches the moving list, and the same tap on the resting list then clicks the
// row under it. The ASSERT matters because a list that had already stopped would take the first
// tap as a click.
TEST_F(EventSystemTest, AFingerStopsASlidingListWithoutSelectingARow) {
    int clicks = 0;
    ScrollRect& list = MakeListOfButtons(clicks);
    Frame();
    Swipe({540, 600}, {540, 900}, 4);
    Frame(5);
    ASSERT_TRUE(list.Motion().IsMoving());
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(list.Motion().IsMoving());
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AFlickBetweenTwoFramesScrollsTheListAndOpensNothing) {
    for (const bool finger : {true, false}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        int clicks = 0;
        ScrollRect& list = MakeListOfButtons(clicks);
        Frame();
        // Touch, three moves and the lift all reach the game before one frame, as in a hitch.
        InputState& input = world.GetInput();
        const glm::vec2 from{540, 600};
        // Step 0 presses, steps 1 to 3 move and step 4 lifts at 400 above the start, all with no
        // frame in between. The offset may exceed 400 because the list can slide on after the
        // lift.
        for (int i = 0; i <= 4; ++i) {
            const glm::vec2 at = from + glm::vec2(0, 100.0f * i);
            if (finger) {
                input.Push(i == 0   ? InputEvent::FingerDown(1, at)
                           : i == 4 ? InputEvent::FingerUp(1, at)
                                    : InputEvent::FingerMove(1, at));
            } else {
                input.Push(i == 0   ? InputEvent::MouseDown(0, at)
                           : i == 4 ? InputEvent::MouseUp(0, at)
                                    : InputEvent::MouseMove(at));
            }
        }
        Frame(3);
        EXPECT_EQ(clicks, 0);
        EXPECT_GE(list.Motion().Offset(), 400.0f);
        // The row buttons refer to this round's `clicks`, and a list left behind would share the
        // canvas with the next one, so it goes before the round ends.
        world.Destroy(&list.GetGameObject());
        Frame();
    }
}

TEST_F(EventSystemTest, TheWheelScrollsTheListUnderThePointerWithinItsEnds) {
    ScrollRect& list = UiBuilder::CreateScrollList(canvas.GetTransform(), "List");
    for (int i = 0; i < 10; ++i) {
        UiBuilder::CreateButton(
            UiBuilder::CreateRow(list.content->GetTransform(), "Row", 300, 1).GetTransform(),
            "Pick", "Pick");
    }
    // A wheel event carries no position, so the pointer must be over the list first. This call
    // also runs the frame that lays the list out.
    Move({540, 900});
    // Towards the player (down a notch twice) shows what lies below, over a row's button too.
    world.GetInput().Push(InputEvent::MouseWheel({0.0f, -2.0f}));
    Frame();
    EXPECT_FLOAT_EQ(list.Motion().Offset(), 2.0f * ScrollRect::WHEEL_STEP);
    world.GetInput().Push(InputEvent::MouseWheel({0.0f, 1.0f}));
    Frame();
    EXPECT_FLOAT_EQ(list.Motion().Offset(), ScrollRect::WHEEL_STEP);
    // Fifty notches overshoot either end, so the offset must be clamped to 0 here and to MaxOffset
    // below.
    world.GetInput().Push(InputEvent::MouseWheel({0.0f, 50.0f}));
    Frame();
    EXPECT_EQ(list.Motion().Offset(), 0.0f);
    world.GetInput().Push(InputEvent::MouseWheel({0.0f, -50.0f}));
    Frame();
    EXPECT_EQ(list.Motion().Offset(), list.Motion().MaxOffset());
    EXPECT_FALSE(list.Motion().IsMoving());
}

}  // namespace
}  // namespace vistaloom
