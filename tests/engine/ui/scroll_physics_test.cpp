/*
 * Exercises the scroll model by itself, with drags and fixed steps of a sixtieth of a second in
 * place of a real finger and clock. The helpers build a list with 3000 units of travel, fling it
 * and step it until it rests. The tests then cover sliding, settling on the ends, elastic pulls
 * and the normalised position.
 */
#include "engine/ui/scroll_physics.hpp"

#include <gtest/gtest.h>

namespace vistaloom {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

ScrollPhysics List() {
    ScrollPhysics scroll;
    // A 1000 unit view over 4000 units of content leaves offsets from 0 to 3000.
    scroll.SetExtents(1000.0f, 4000.0f);
    return scroll;
}

// Drags by `perFrame` units for `frames` frames, then lets go.
void Fling(ScrollPhysics& scroll, float perFrame, int frames) {
    scroll.BeginDrag();
    for (int i = 0; i < frames; ++i) {
        // Each drag is followed by a step, so the movement is spread over time and gives a release
        // speed: 20 units a frame is 1200 a second.
        scroll.Drag(perFrame);
        scroll.Step(FRAME);
    }
    scroll.EndDrag();
}

int StepUntilRest(ScrollPhysics& scroll) {
    int frames = 0;
    // The cap of 1800 frames, or 30 seconds, keeps a list that never settles from hanging the
    // test.
    while (scroll.IsMoving() && frames < 60 * 30) {
        scroll.Step(FRAME);
        ++frames;
    }
    return frames;
}

TEST(ScrollPhysicsTest, FollowsTheFingerThenSlidesAndComesToRest) {
    ScrollPhysics scroll = List();
    scroll.SetOffset(1000.0f);
    Fling(scroll, 20.0f, 10);
    EXPECT_FLOAT_EQ(scroll.Offset(), 1200.0f);
    EXPECT_NEAR(scroll.Velocity(), 1200.0f, 400.0f);
    const int frames = StepUntilRest(scroll);
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 60 * 10);
    EXPECT_GT(scroll.Offset(), 1400.0f);
    EXPECT_LE(scroll.Offset(), scroll.MaxOffset());
    EXPECT_FALSE(scroll.IsMoving());
}

TEST(ScrollPhysicsTest, FastFlingsSettleExactlyOnTheEnds) {
    for (const float perFrame : {-150.0f, 150.0f}) {
        ScrollPhysics scroll = List();
        scroll.SetOffset(1500.0f);
        // Eight frames of 150 move 1200 units, to 300 or 2700. Both are still in range, so going
        // past an end must come from the slide after release.
        Fling(scroll, perFrame, 8);
        bool wentPast = false;
        for (int i = 0; i < 60 * 10 && scroll.IsMoving(); ++i) {
            scroll.Step(FRAME);
            wentPast = wentPast || scroll.Offset() < 0.0f || scroll.Offset() > scroll.MaxOffset();
        }
        EXPECT_TRUE(wentPast) << perFrame;  // the elastic edge gives a little
        EXPECT_FALSE(scroll.IsMoving()) << perFrame;
        // Compared exactly, since a list at rest must sit on the end itself and not merely close
        // to it.
        EXPECT_EQ(scroll.Offset(), perFrame < 0 ? 0.0f : scroll.MaxOffset()) << perFrame;
        EXPECT_EQ(scroll.NormalizedPosition(), perFrame < 0 ? 1.0f : 0.0f) << perFrame;
    }
}

TEST(ScrollPhysicsTest, PullingPastAnEndResistsAndSpringsBack) {
    ScrollPhysics scroll = List();
    scroll.BeginDrag();
    scroll.Drag(-400.0f);
    EXPECT_LT(scroll.Offset(), 0.0f);
    EXPECT_GT(scroll.Offset(), -200.0f);  // shows much less than the finger moved
    const float shown = scroll.Offset();
    scroll.Drag(-400.0f);
    EXPECT_LT(scroll.Offset() - shown, 0.0f);
    // Both values are negative, so greater means a shorter move. If the first pull showed -150,
    // the second must add less than 150.
    EXPECT_GT(scroll.Offset() - shown, shown);  // the second pull gives less than the first
    scroll.EndDrag();
    StepUntilRest(scroll);
    EXPECT_EQ(scroll.Offset(), 0.0f);

    scroll.elastic = false;
    scroll.BeginDrag();
    scroll.Drag(-400.0f);
    EXPECT_EQ(scroll.Offset(), 0.0f);
}

TEST(ScrollPhysicsTest, NormalisedPositionRunsFromTopToBottom) {
    ScrollPhysics scroll = List();
    EXPECT_EQ(scroll.NormalizedPosition(), 1.0f);
    scroll.SetNormalizedPosition(0.25f);
    // Position 1 is the top, so 0.25 means three quarters of the way down: 0.75 * 3000 = 2250.
    EXPECT_FLOAT_EQ(scroll.Offset(), 2250.0f);
    scroll.SetNormalizedPosition(-3.0f);
    EXPECT_FLOAT_EQ(scroll.Offset(), 3000.0f);

    ScrollPhysics fits;
    // Content shorter than the view has no travel, so the offset stays 0 and the position reads as
    // the top.
    fits.SetExtents(1000.0f, 600.0f);
    fits.SetOffset(300.0f);
    EXPECT_EQ(fits.Offset(), 0.0f);
    EXPECT_EQ(fits.NormalizedPosition(), 1.0f);
}

}  // namespace
}  // namespace vistaloom
