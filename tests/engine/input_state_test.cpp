/*
 * Checks how queued input events turn into per-frame state. Tests push events into an InputState
 * and publish them with BeginFrame, or push them into a World's input and run Frame, where probe
 * components read them through the static Input functions. A pushed event stays invisible until
 * the next frame begins. Events of one pointer that would hide each other inside a frame are
 * spread over successive frames, and fixed steps also get what earlier frames without a step had
 * gathered.
 */
#include "engine/input/input_state.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

// Records what the primary button looks like from every fixed step and from Update.
struct ButtonProbe : Component {
    // One entry per fixed step, so the length also proves how many steps a frame ran.
    std::vector<bool> fixedUp;
    std::vector<bool> fixedHeld;
    // Overwritten by every Update, so it tells only about the latest frame.
    bool updateUp = false;
    void FixedUpdate() override {
        fixedUp.push_back(Input::GetMouseButtonUp(0));
        fixedHeld.push_back(Input::GetMouseButton(0));
    }
    void Update() override { updateUp = Input::GetMouseButtonUp(0); }
};

TEST(InputState, AReleaseIsSeenByEveryFixedStepOfItsFrameAndByUpdate) {
    World world;
    auto& probe = world.CreateGameObject("probe").AddComponent<ButtonProbe>();
    world.GetInput().Push(InputEvent::MouseDown(0, {10, 10}));
    world.Frame(0.02f);
    EXPECT_EQ(probe.fixedHeld, (std::vector<bool>{true}));
    // Read after Frame has returned: the published state stays readable until the next frame.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    probe.fixedUp.clear();
    world.GetInput().Push(InputEvent::MouseUp(0, {10, 10}));
    world.Frame(0.05f);  // two fixed steps in this frame
    EXPECT_EQ(probe.fixedUp, (std::vector<bool>{true, true}));
    EXPECT_TRUE(probe.updateUp);
    // The press belonged to the previous frame, so it is no longer reported as new.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    probe.fixedUp.clear();
    world.Frame(0.02f);
    EXPECT_EQ(probe.fixedUp, (std::vector<bool>{false}));
    EXPECT_FALSE(probe.updateUp);
}

TEST(InputState, PointerAxesArePixelsTimesATenth) {
    InputState input;
    input.Push(InputEvent::MouseMove({100, 50}));
    // This frame fixes the starting point, so later movement is measured from (100, 50).
    input.BeginFrame(0.02f);
    input.Push(InputEvent::MouseMove({110, 40}));
    input.Push(InputEvent::MouseMove({130, 45}));
    input.BeginFrame(0.02f);
    // Both moves add up: x goes from 100 to 130, and 30 pixels times 0.1 is 3. For y, 50 to 45
    // gives -0.5.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -0.5f);
    EXPECT_EQ(input.MousePosition(), glm::vec2(130, 45));
    input.BeginFrame(0.02f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
    // An unknown axis name throws instead of reading as zero.
    EXPECT_THROW(input.GetAxis("Mouse Z"), std::invalid_argument);
}

TEST(InputState, TouchesReportPhaseMovementAndTimeSinceTheirLastChange) {
    InputState input;
    // One frame of the script: the events queued before it and what the touch must report after
    // it.
    struct Step {
        std::vector<InputEvent> events;
        ETouchPhase phase;
        glm::vec2 delta;
        // Seconds since the finger's last change. With frames of 0.1 s it grows to 0.2 while the
        // finger rests and reads 0.3 when it moves again.
        float deltaTime;
    };
    // The rows share one InputState, so each builds on the position left by the row before. In the
    // second row y goes 10, 12, 10, so the net movement is (10, 0).
    const std::vector<Step> steps = {
        {{InputEvent::FingerDown(7, {10, 10})}, ETouchPhase::Began, {0, 0}, 0.0f},
        {{InputEvent::FingerMove(7, {15, 12}), InputEvent::FingerMove(7, {20, 10})},
         ETouchPhase::Moved,
         {10, 0},
         0.1f},
        {{}, ETouchPhase::Stationary, {0, 0}, 0.1f},
        {{}, ETouchPhase::Stationary, {0, 0}, 0.2f},
        {{InputEvent::FingerMove(7, {20, 30})}, ETouchPhase::Moved, {0, 20}, 0.3f},
        {{InputEvent::FingerUp(7, {25, 30})}, ETouchPhase::Ended, {5, 0}, 0.1f},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        for (const InputEvent& e : steps[i].events) {
            input.Push(e);
        }
        input.BeginFrame(0.1f);
        ASSERT_EQ(input.TouchCount(), 1);
        const Touch& touch = input.GetTouch(0);
        EXPECT_EQ(touch.fingerId, 7);
        EXPECT_EQ(touch.phase, steps[i].phase);
        EXPECT_EQ(touch.deltaPosition, steps[i].delta);
        EXPECT_NEAR(touch.deltaTime, steps[i].deltaTime, 1e-5f);
    }
    // An ended touch is listed in the frame that reports its end and dropped in the next, after
    // which index 0 is out of range.
    input.BeginFrame(0.1f);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

TEST(InputState, ATapWithinOneFrameBeginsThenEnds) {
    InputState input;
    input.Push(InputEvent::FingerDown(1, {5, 5}));
    input.Push(InputEvent::FingerUp(1, {5, 5}));
    input.Push(InputEvent::FingerDown(2, {50, 50}));
    // Finger 1 has both its press and its lift queued. Only the press is published now and the
    // lift waits a frame, so code that polls once per frame cannot miss the tap.
    input.BeginFrame(0.016f);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, ETouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).phase, ETouchPhase::Began);
    input.BeginFrame(0.016f);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, ETouchPhase::Ended);
    // Finger 2 had no further events, so it rests while finger 1 ends.
    EXPECT_EQ(input.GetTouch(1).phase, ETouchPhase::Stationary);
    input.BeginFrame(0.016f);
    EXPECT_EQ(input.TouchCount(), 1);
}

TEST(InputState, AFingerThatLiftsAndTouchesAgainWithinOneFrameEndsThenBegins) {
    InputState input;
    input.Push(InputEvent::FingerDown(3, {5, 5}));
    input.BeginFrame(0.016f);
    input.Push(InputEvent::FingerUp(3, {8, 5}));
    input.Push(InputEvent::FingerDown(3, {40, 40}));
    // Both events carry finger id 3. The lift is published alone, at (8, 5), and the new press is
    // held back.
    input.BeginFrame(0.016f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, ETouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(8, 5));
    input.BeginFrame(0.016f);
    ASSERT_EQ(input.TouchCount(), 1);
    // Nothing was pushed since the last frame, so this press is the one that waited.
    EXPECT_EQ(input.GetTouch(0).phase, ETouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(40, 40));
}

TEST(InputState, ASwipeWithinOneFrameBeginsWhereItTouchedThenEndsWithItsMovement) {
    // Press, two moves and the lift queued before one frame, for a finger and for the mouse.
    const glm::vec2 from{10, 10};
    const glm::vec2 to{70, 30};
    for (const bool finger : {true, false}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        InputState input;
        // Puts the pointer at the start first, so the mouse movement measured later begins from
        // there.
        input.Push(InputEvent::MouseMove(from));
        input.BeginFrame(0.016f);
        const glm::vec2 middle = (from + to) * 0.5f;
        if (finger) {
            input.Push(InputEvent::FingerDown(4, from));
            input.Push(InputEvent::FingerMove(4, middle));
            input.Push(InputEvent::FingerMove(4, to));
            input.Push(InputEvent::FingerUp(4, to));
        } else {
            input.Push(InputEvent::MouseDown(0, from));
            // The lift carries the final position, so the way from (40, 20) to (70, 30) needs no
            // move event of its own.
            input.Push(InputEvent::MouseMove(middle));
            input.Push(InputEvent::MouseUp(0, to));
        }
        input.BeginFrame(0.016f);
        if (finger) {
            ASSERT_EQ(input.TouchCount(), 1);
            EXPECT_EQ(input.GetTouch(0).phase, ETouchPhase::Began);
            // The moves wait along with the lift; otherwise the touch would seem to begin away
            // from where it was pressed.
            EXPECT_EQ(input.GetTouch(0).position, from);
        } else {
            EXPECT_TRUE(input.GetMouseButtonDown(0));
            EXPECT_FALSE(input.GetMouseButtonUp(0));
            EXPECT_EQ(input.MousePosition(), from);
        }
        input.BeginFrame(0.016f);
        if (finger) {
            ASSERT_EQ(input.TouchCount(), 1);
            EXPECT_EQ(input.GetTouch(0).phase, ETouchPhase::Ended);
            // The whole way, (60, 20), arrives in the ending frame, including the move to the
            // middle.
            EXPECT_EQ(input.GetTouch(0).deltaPosition, to - from);
        } else {
            EXPECT_TRUE(input.GetMouseButtonUp(0));
            EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), (to - from).x * InputState::AXIS_SCALE);
        }
    }
}

// Records what the fixed steps see of the pointer.
struct StepProbe : Component {
    std::vector<float> mouseX;
    std::vector<int> touches;
    // Counts steps that saw a press, not presses: one press seen by two steps adds 2.
    int downs = 0;
    int ups = 0;
    void FixedUpdate() override {
        mouseX.push_back(Input::GetAxis("Mouse X"));
        touches.push_back(Input::TouchCount());
        downs += Input::GetMouseButtonDown(0) ? 1 : 0;
        ups += Input::GetMouseButtonUp(0) ? 1 : 0;
    }
};

TEST(InputState, FixedStepsSeeFramesWithoutAStepAndShareOutTheMovement) {
    World world;
    auto& probe = world.CreateGameObject("probe").AddComponent<StepProbe>();
    InputState& input = world.GetInput();
    input.Push(InputEvent::MouseMove({100, 0}));
    // Runs one step, which gives the leading 0 in mouseX and touches: a first move only sets the
    // position.
    world.Frame(0.02f);
    // A press, a drag and a release in frames too short for a step, then a frame of two steps.
    input.Push(InputEvent::MouseDown(0, {100, 0}));
    world.Frame(0.004f);
    input.Push(InputEvent::MouseMove({110, 0}));
    world.Frame(0.004f);
    input.Push(InputEvent::MouseUp(0, {140, 0}));
    world.Frame(0.004f);
    input.Push(InputEvent::FingerDown(2, {5, 5}));
    world.Frame(0.004f);
    input.Push(InputEvent::FingerUp(2, {5, 5}));
    world.Frame(0.04f);
    // The pointer went from 100 to 140, which is 4.0 on the axis. The two steps get 2.0 each, so
    // their sum equals the real movement.
    EXPECT_EQ(probe.mouseX, (std::vector<float>{0.0f, 2.0f, 2.0f}));
    // The finger pressed in a frame without a step and lifted in the last one, yet both steps
    // still see it.
    EXPECT_EQ(probe.touches, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(probe.downs, 2) << "every step of the frame sees the press";
    EXPECT_EQ(probe.ups, 2);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "Update sees its own frame";
    world.Frame(0.02f);
    // What the steps had gathered was used up by the last frame and must not be handed out again.
    EXPECT_EQ(probe.mouseX.back(), 0.0f);
    EXPECT_EQ(probe.touches.back(), 0);
    EXPECT_EQ(probe.ups, 2);
}

TEST(InputState, KeysAreDownOnlyInTheFrameTheyWerePressed) {
    InputState input;
    input.Push(InputEvent::KeyDown(EKey::Escape));
    input.Push(InputEvent::KeyDown(EKey::R));
    input.BeginFrame(0.02f);
    // Escape serves as the back key.
    EXPECT_TRUE(input.BackKeyDown());
    EXPECT_TRUE(input.GetKeyDown(EKey::R));
    input.Push(InputEvent::KeyDown(EKey::R));  // key repeat while held
    input.BeginFrame(0.02f);
    // Neither a held key nor a repeated KeyDown counts as a new press.
    EXPECT_FALSE(input.BackKeyDown());
    EXPECT_FALSE(input.GetKeyDown(EKey::R));
    EXPECT_TRUE(input.GetKey(EKey::R));
    input.Push(InputEvent::KeyUp(EKey::R));
    input.BeginFrame(0.02f);
    EXPECT_TRUE(input.GetKeyUp(EKey::R));
    EXPECT_FALSE(input.GetKey(EKey::R));
    EXPECT_FALSE(input.GetKeyDown(EKey::None));
}

TEST(InputState, AUsedBackKeyIsGoneForTheRestOfItsFrameOnly) {
    InputState input;
    input.Push(InputEvent::KeyDown(EKey::Escape));
    input.BeginFrame(0.02f);
    input.UseBackKey();
    EXPECT_FALSE(input.BackKeyDown());
    EXPECT_TRUE(input.GetKeyDown(EKey::Escape)) << "the key itself was still pressed";
    // The release has to come first, or the second KeyDown would count as a repeat of a held key.
    input.Push(InputEvent::KeyUp(EKey::Escape));
    input.Push(InputEvent::KeyDown(EKey::Escape));
    input.BeginFrame(0.02f);
    EXPECT_TRUE(input.BackKeyDown()) << "the next press is new";
}

TEST(InputState, DroppedFilesAreThoseOfTheirFrameOnly) {
    World world;
    world.GetInput().PushDroppedFile("/tmp/a.png");
    world.GetInput().PushDroppedFile("/tmp/b c.jpg");
    EXPECT_TRUE(Input::DroppedFiles().empty()) << "queued, not yet published";
    world.Frame(0.02f);
    EXPECT_EQ(Input::DroppedFiles(), (std::vector<std::string>{"/tmp/a.png", "/tmp/b c.jpg"}));
    // A frame without drops empties the list instead of keeping the old paths.
    world.Frame(0.02f);
    EXPECT_TRUE(Input::DroppedFiles().empty());
}

TEST(InputState, WithoutAWorldTheFacadeReportsNothing) {
    // The test holds only while no World is alive, since the static functions read the current
    // one.
    ASSERT_EQ(World::Current(), nullptr);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
    EXPECT_TRUE(Input::DroppedFiles().empty());
}

}  // namespace
}  // namespace vistaloom
