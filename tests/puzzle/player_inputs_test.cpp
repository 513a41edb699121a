/*
 * Drives the picture-turning input of the puzzle through small scripted scenes and measures the
 * resulting rotations in degrees. A typical test sets an input mode, starts a picture, poses the
 * root and the target, pushes pointer or finger events and then advances the world in steps of
 * 0.02 seconds. Drags turn the target, the root follows it a fraction per step, and near upright
 * the target is pulled the rest of the way until the win is announced. The piece list, the events
 * and the parent are static members of PlayerInputs, so listeners must be attached before the
 * action they observe. Completion is worked out from the x and y tilts alone, as (360 - |x| - |y|)
 * / 360, and many expected numbers follow from it.
 */
#include "puzzle/player_inputs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>

#include "engine/input/input_event.hpp"
#include "engine/input/input_state.hpp"
#include "engine/math/rotation.hpp"
#include "engine/random/random.hpp"
#include "engine/scene/transform.hpp"
#include "puzzle/puzzle_scene.hpp"

namespace vistaloom {
namespace {

// Maps an angle read as 0 to 360 onto -180 to 180, so that ranges around zero can be compared: 260
// becomes -100, while 180 itself stays 180.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// The side of the target facing the viewer, as a world direction.
glm::vec3 FrontSide(const Transform& t) {
    // The viewer looks along +Z, so the side they see is the local -Z side, turned into world
    // space.
    return t.Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
}

// Compares each piece with a reference built through plain transform calls, for roots that are
// tilted, turned past 180 degrees or only rolled.
TEST(PlayerInputsBillboards, PiecesFaceTheViewerWithNoRollAgainstTheRoot) {
    PuzzleScene scene;
    GameObject& root = scene.CreatePicture(PuzzleScene::Template(5));
    GameObject& loose = scene.world.CreateGameObject("loose piece");
    // This piece has no parent, which covers the case where there is no root to measure the roll
    // against.
    PlayerInputs::billboards.push_back(&loose.GetTransform());
    const glm::vec3 poses[] = {{30, 200, 75}, {300, 10, 190}, {0, 0, 45}};
    for (const glm::vec3& pose : poses) {
        root.GetTransform().SetRotation(Euler(pose));
        PlayerInputs::SetBillboards();
        for (Transform* piece : PlayerInputs::billboards) {
            // What facing means, step by step, on a stand-in under the same parent: forward
            // along +Z, then the local roll dropped.
            Transform& stand =
                scene.world.CreateGameObject("stand", piece->Parent()).GetTransform();
            // The forward is set in world space but the roll is dropped in local space, so the
            // order matters. With the root only rolled by 45 degrees, the remaining local roll
            // goes to 0 and the piece rolls along with its parent.
            stand.SetForward({0, 0, 1});
            const glm::vec3 local = stand.LocalEulerAngles();
            stand.SetLocalEulerAngles({local.x, local.y, 0});
            EXPECT_LT(Angle(piece->LocalRotation(), stand.LocalRotation()), 1e-2f);
            scene.world.Destroy(&stand.GetGameObject());
        }
        scene.Step(1);
    }
    // Without a parent, local and world rotation are the same, so facing +Z with no roll is the
    // identity. GLM's constructor takes w first.
    EXPECT_LT(Angle(loose.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
}

// Checks the drawn angles against their bounds for finished counts 0 to 9, then those of the draw
// that has no such dependence in its bounds.
TEST(PlayerInputsScramble, TiltRangesFollowTheFinishedCount) {
    PuzzleScene scene;
    // A fixed seed makes the draws repeat from run to run.
    Random::InitState(3);
    for (int finished = 0; finished <= 9; ++finished) {
        scene.finishedCount = finished;
        // The lower bound rises with progress: 40 / 2.0 = 20 degrees with nothing finished, 40 /
        // 1.1 = about 36.4 with nine finished.
        const float least = 40.0f / (2.0f - 0.1f * static_cast<float>(finished));
        for (int i = 0; i < 50; ++i) {
            float x = 0.0f;
            float y = 0.0f;
            scene.inputs->SetMaxRotationTillLevel10(x, y);
            const bool positive = x > 0.0f;
            EXPECT_EQ(positive, y > 0.0f) << "both angles share one sign";
            EXPECT_GE(std::abs(x), least - 1e-4f);
            EXPECT_GE(std::abs(y), least - 1e-4f);
            EXPECT_LE(std::abs(x), 180.0f);
            EXPECT_LE(std::abs(y), 180.0f);
        }
    }
    for (int i = 0; i < 50; ++i) {
        float x = 0.0f;
        float y = 0.0f;
        scene.inputs->SetMaxRotation(x, y);
        // 320 is 360 - 40, so each angle keeps at least 40 degrees away from upright, whichever
        // way round it is measured.
        EXPECT_TRUE(x >= 40.0f && x <= 320.0f && y >= 40.0f && y <= 320.0f) << x << " " << y;
    }
}

TEST(PlayerInputsScramble, RotationMeasureAndItsRangeFromTenFinished) {
    EXPECT_EQ(PlayerInputs::ScrambleMeasure(100.0f, 300.0f), 340);
    // A negative result tells truncation from flooring, which would give -21 for the same
    // fraction.
    EXPECT_EQ(PlayerInputs::ScrambleMeasure(-100.5f, -100.0f), -20);  // towards zero
    PuzzleScene scene;
    // Twelve finished puts the scene past the first ten levels, where the measure has to stay
    // within 260 to 540.
    scene.finishedCount = 12;
    scene.StartPicture(PuzzleScene::Template(4));
    // Each call draws a new scramble, so the range is tried on ten draws rather than one.
    for (int i = 0; i < 10; ++i) {
        scene.inputs->DisplaceCurrentPicture();
        EXPECT_GE(scene.inputs->Rotation(), 260);
        EXPECT_LE(scene.inputs->Rotation(), 540);
    }
}

TEST(PlayerInputsScramble, NoScrambleStartsInsideThePullRange) {
    // Both tilts near 180 degrees read back as nearly upright.
    EXPECT_TRUE(PlayerInputs::StartsInPullRange({179.5f, 179.0f, 37.0f}));
    // The tilts add up to 2 degrees, completion 0.9944, which is over the 0.99 where pulling
    // begins. The roll of 200 plays no part.
    EXPECT_TRUE(PlayerInputs::StartsInPullRange({1.0f, -1.0f, 200.0f}));
    // This pair reads back as tilts of 5 and 2 degrees, 7 in all, which gives completion 0.981 and
    // so lies outside the range.
    EXPECT_FALSE(PlayerInputs::StartsInPullRange({175.0f, 178.0f, 0.0f}));
    PuzzleScene scene;
    // The counts cover both sides of ten, where the way of drawing changes.
    for (int finished : {0, 5, 9, 12}) {
        scene.finishedCount = finished;
        for (int seed = 0; seed < 20000; ++seed) {
            // Reseeding for each draw means a failure can be repeated from the seed in its message
            // alone.
            Random::InitState(seed);
            const glm::vec3 target = scene.inputs->DrawTargetAngles();
            // The angles go through a rotation and back because that is how a pair near 180
            // degrees shows up as nearly upright. Checking the drawn numbers directly would miss
            // it.
            const glm::vec3 read = EulerAngles(Euler(target));
            ASSERT_LE(PlayerInputs::GetCompletionPercentage({read.x, read.y}), 0.99f)
                << finished << " finished, seed " << seed;
        }
    }
}

// The axis a mode locks out starts at 0, since the player would have no way to turn it back. LockX
// keeps the x tilt and LockY the y tilt.
TEST(PlayerInputsScramble, LessonTiltsByMode) {
    struct Case {
        EInputsMode mode;
        glm::vec3 tilt;
    } cases[] = {
        {EInputsMode::Normal, {-80, -80, 0}},
        {EInputsMode::LockX, {-80, 0, 0}},
        {EInputsMode::LockY, {0, -80, 0}},
        {EInputsMode::SynchronizeAxes, {-80, -80, 0}},
    };
    for (const Case& c : cases) {
        PuzzleScene scene;
        scene.inputs->SetMode(c.mode);
        scene.CreatePicture(PuzzleScene::Template(0));
        scene.inputs->DisplaceCurrentPictureTutorial();
        EXPECT_LT(Angle(scene.target->Rotation(), Euler(c.tilt)), 1e-3f);
        EXPECT_TRUE(scene.inputs->IsInIntro());
    }
    PuzzleScene scene;
    scene.CreatePicture(PuzzleScene::Template(0));
    // No mode has this value. Setting it is accepted, and the error comes only when the lesson's
    // tilt is looked up.
    scene.inputs->SetMode(static_cast<EInputsMode>(9));
    EXPECT_THROW(scene.inputs->DisplaceCurrentPictureTutorial(), std::out_of_range);
}

// The intro lasts 0.8 seconds, or 40 steps of 0.02. The checks sit on both sides of that limit
// instead of on it, where float rounding could decide.
TEST(PlayerInputsIntro, GrowsAndTurnsInForPointEightSecondsIgnoringInput) {
    PuzzleScene scene;
    int starts = 0;
    PlayerInputs::OnLevelStart.Add([&starts] { ++starts; });
    GameObject& root = scene.CreatePicture(PuzzleScene::Template(6));
    // The base position is stored before the scramble, and the end of the test expects the root
    // back on it.
    scene.inputs->SetBasePosition();
    scene.inputs->DisplaceCurrentPicture();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(root.GetTransform().LocalScale(), glm::vec3(0.0f));
    // Kept before the drag, to show that input during the intro leaves the target alone.
    const glm::quat target = scene.target->Rotation();

    scene.Drag({30.0f, 20.0f}, 38);  // 0.78 s of dragging during the intro
    EXPECT_TRUE(scene.inputs->IsInIntro());
    EXPECT_LT(Angle(scene.target->Rotation(), target), 1e-4f);

    // A restart mid-intro grows to the same end scale, not the half-grown one.
    scene.inputs->DisplaceCurrentPicture();
    // 39 steps are 0.78 seconds counted from the restart, so the intro still runs. Two more reach
    // 0.82 and end it.
    scene.Step(39);
    EXPECT_TRUE(scene.inputs->IsInIntro());
    scene.Step(2);
    EXPECT_FALSE(scene.inputs->IsInIntro());
    const glm::vec3 scale = root.GetTransform().LocalScale();
    EXPECT_NEAR(glm::length(scale - glm::vec3(0.75f, 0.75f, 0.8f)), 0.0f, 1e-5f);
    // The root must have arrived at the target's rotation when the intro ends, or the following
    // would begin with a visible jump.
    EXPECT_LT(Angle(root.GetTransform().Rotation(), scene.target->Rotation()), 0.01f);
    EXPECT_EQ(root.GetTransform().Position(), scene.inputs->basePosition);
}

TEST(PlayerInputsDrag, DragTurnsTheViewersSideWithTheFinger) {
    PuzzleScene scene;
    scene.StartPicture(PuzzleScene::Template(0));
    // Forty degrees of tilt is completion 0.889, well below the 0.99 where pulling starts, so what
    // the test measures comes from the drag.
    scene.Pose({40, 0, 0}, {40, 0, 0});
    const glm::vec3 before = FrontSide(*scene.target);
    scene.Drag({10.0f, 0.0f}, 2, false);
    EXPECT_GT(FrontSide(*scene.target).x, before.x + 0.01f);

    // The pose is set again so that the vertical drag is measured from the same start as the
    // horizontal one.
    scene.Pose({40, 0, 0}, {40, 0, 0});
    const glm::vec3 low = FrontSide(*scene.target);
    scene.Drag({0.0f, 10.0f}, 2);
    EXPECT_GT(FrontSide(*scene.target).y, low.y + 0.01f);
}

// A press only marks where a drag begins. If the jump from 0, 0 counted as movement, its 500
// pixels across would turn the target by 240 * 500 / 540 = 222 degrees.
TEST(PlayerInputsDrag, APressThatLandsFarAwayIsNoDrag) {
    PuzzleScene scene;
    scene.StartPicture(PuzzleScene::Template(0));
    scene.Pose({40, 0, 0}, {40, 0, 0});
    const glm::quat before = scene.target->Rotation();
    scene.world.GetInput().Push(InputEvent::MouseDown(0, {500, 900}));  // pointer was at 0, 0
    scene.Step(1);
    EXPECT_LT(Angle(before, scene.target->Rotation()), 1e-4f);
    // From here the pointer really moves, by 10 pixels, and the same press now does turn the
    // target.
    scene.world.GetInput().Push(InputEvent::MouseMove({510, 900}));
    scene.Step(1);
    EXPECT_GT(Angle(before, scene.target->Rotation()), 0.01f);
}

// LockX ignores horizontal movement and LockY vertical movement. SynchronizeAxes uses only the
// difference of the two, each relative to the screen: 5.4 / 540 and 9.6 / 960 are both 0.01 and
// cancel out.
TEST(PlayerInputsDrag, InputModesDropOrCombineAxes) {
    struct Case {
        EInputsMode mode;
        glm::vec2 drag;
        bool turns;
    } cases[] = {
        {EInputsMode::Normal, {8, 0}, true},
        {EInputsMode::Normal, {0, 8}, true},
        {EInputsMode::LockX, {-8, 0}, false},
        {EInputsMode::LockX, {0, 8}, true},
        {EInputsMode::LockY, {0, 8}, false},
        {EInputsMode::LockY, {-8, 0}, true},
        {EInputsMode::SynchronizeAxes, {5.4f, 9.6f}, false},  // v - h = 0 on 540 x 960
        {EInputsMode::SynchronizeAxes, {-8, 0}, true},
    };
    for (const Case& c : cases) {
        PuzzleScene scene;
        scene.inputs->SetMode(c.mode);
        scene.StartPicture(PuzzleScene::Template(0));
        // Both tilts lie inside the lesson range of -100 to 0, so the clamp does not turn the
        // target by itself and upset the cases that expect no turn.
        scene.Pose({-50, -50, 0}, {-50, -50, 0});
        const glm::quat before = scene.target->Rotation();
        scene.Drag(c.drag, 2);
        EXPECT_EQ(Angle(before, scene.target->Rotation()) > 0.01f, c.turns)
            << static_cast<int>(c.mode) << " " << c.drag.x << "," << c.drag.y;
    }
}

TEST(PlayerInputsDrag, UnknownModeFailsOnTheFirstDrag) {
    PuzzleScene scene;
    scene.StartPicture(PuzzleScene::Template(0));
    scene.Pose({-50, -50, 0}, {-50, -50, 0});
    // The mode is looked up only when there is movement to apply, so a bad value goes unnoticed
    // until the first drag.
    scene.inputs->SetMode(static_cast<EInputsMode>(4));
    scene.Step(3);  // idle steps do not look at the mode
    EXPECT_THROW(scene.Drag({5, 5}, 1), std::out_of_range);
}

// Both drags have v - h = 0.02: 0.01 + 0.01 for the slanted one and 0.02 - 0 for the vertical one.
// They must therefore end in the same rotation.
TEST(PlayerInputsDrag, SynchronizedDragsWithTheSameDifferenceTurnAlike) {
    glm::quat results[2];
    // Up-left and straight up with the same v - h (drag is relative to the 540 x 960 screen).
    const glm::vec2 drags[2] = {{-5.4f, 9.6f}, {0.0f, 19.2f}};
    for (int i = 0; i < 2; ++i) {
        PuzzleScene scene;
        scene.inputs->SetMode(EInputsMode::SynchronizeAxes);
        scene.StartPicture(PuzzleScene::Template(0));
        scene.Pose({-80, -80, 0}, {-80, -80, 0});
        scene.Drag(drags[i], 3);
        results[i] = scene.target->Rotation();
        const glm::vec3 local = scene.target->LocalEulerAngles();
        EXPECT_NEAR(Signed(local.x), Signed(local.y), 1e-2f) << "y follows x";
    }
    EXPECT_LT(Angle(results[0], results[1]), 1e-3f);
}

TEST(PlayerInputsDrag, LessonClampHoldsTheTargetInRange) {
    const EInputsMode modes[] = {EInputsMode::LockX, EInputsMode::LockY,
                                 EInputsMode::SynchronizeAxes};
    for (EInputsMode mode : modes) {
        PuzzleScene scene;
        scene.inputs->SetMode(mode);
        scene.StartPicture(PuzzleScene::Template(0));
        // As after a restart in a lesson: an ordinary tilt outside the lesson range.
        scene.Pose({120, 200, 45}, {120, 200, 45});
        // The clamp is applied as part of dragging, so a drag is needed to bring the target from
        // the outside pose into -100 to 0 on x and y, with the roll at 0.
        scene.Drag({-60.0f, -60.0f}, 6);
        const glm::vec3 local = scene.target->LocalEulerAngles();
        // Euler angles read back as 0 to 360, hence Signed. The extra hundredth allows for
        // rounding in the conversion.
        EXPECT_GE(Signed(local.x), -100.01f);
        EXPECT_LE(Signed(local.x), 0.01f);
        EXPECT_GE(Signed(local.y), -100.01f);
        EXPECT_LE(Signed(local.y), 0.01f);
        EXPECT_NEAR(Signed(local.z), 0.0f, 1e-2f);
    }
}

// Movements of all fingers are summed: opposite ones cancel out, and two equal ones turn twice as
// far as one finger moving beside a still one.
TEST(PlayerInputsDrag, FingersAddTheirMovement) {
    auto turn = [](glm::vec2 second) {
        PuzzleScene scene;
        scene.StartPicture(PuzzleScene::Template(0));
        scene.Pose({40, 0, 0}, {40, 0, 0});
        const glm::quat before = scene.target->Rotation();
        glm::vec2 a{200, 400};
        glm::vec2 b{300, 400};
        scene.world.GetInput().Push(InputEvent::FingerDown(1, a));
        scene.world.GetInput().Push(InputEvent::FingerDown(2, b));
        // The presses get a step of their own, so the later moves count from known starting
        // points.
        scene.Step(1);
        for (int i = 0; i < 3; ++i) {
            a += glm::vec2(20, 0);
            b += second;
            scene.world.GetInput().Push(InputEvent::FingerMove(1, a));
            scene.world.GetInput().Push(InputEvent::FingerMove(2, b));
            scene.Step(1);
        }
        return Angle(before, scene.target->Rotation());
    };
    EXPECT_LT(turn({-20, 0}), 1e-3f);
    const float together = turn({20, 0});
    const float alone = turn({0, 0});
    EXPECT_GT(alone, 0.1f);
    EXPECT_NEAR(together, 2.0f * alone, 0.05f * alone);
}

// Compares ratios to the turn at sensitivity 1 instead of fixed degrees, so the test holds for
// mouse and finger although their base speeds differ.
TEST(PlayerInputsDrag, TheTurningSensitivityScalesMouseAndFingerDragsAlike) {
    // Degrees the target turns for one horizontal drag of 3 frames of 12 pixels.
    const auto turn = [](float sensitivity, bool finger) {
        PuzzleScene scene;
        scene.inputs->turnSensitivity = sensitivity;
        scene.StartPicture(PuzzleScene::Template(0));
        scene.Pose({40, 0, 0}, {40, 0, 0});
        const glm::quat before = scene.target->Rotation();
        if (finger) {
            glm::vec2 at{200, 400};
            scene.world.GetInput().Push(InputEvent::FingerDown(1, at));
            scene.Step(1);
            for (int i = 0; i < 3; ++i) {
                at.x += 12.0f;
                scene.world.GetInput().Push(InputEvent::FingerMove(1, at));
                scene.Step(1);
            }
        } else {
            scene.Drag({12.0f, 0.0f}, 3, false);
        }
        return Angle(before, scene.target->Rotation());
    };
    for (const bool finger : {false, true}) {
        const float standard = turn(1.0f, finger);
        ASSERT_GT(standard, 0.1f) << (finger ? "finger" : "mouse");
        EXPECT_NEAR(turn(2.0f, finger), 2.0f * standard, 0.01f * standard)
            << (finger ? "finger" : "mouse");
        EXPECT_NEAR(turn(0.5f, finger), 0.5f * standard, 0.01f * standard)
            << (finger ? "finger" : "mouse");
    }
}

// One recorded swipe: where the pointer was, every 4 ms over half a second, easing in and out.
struct RecordedSwipe {
    // 126 samples enclose 125 gaps, and 125 * 4 ms is the half second.
    static constexpr int SAMPLES = 126;
    static constexpr float LENGTH = 150.0f;  // pixels, to the left
    float seconds = 0.5f;
    glm::vec2 At(int sample) const {
        // Runs from exactly 0 at the first sample to exactly 1 at the last. Eased, x goes from 400
        // to 250 and passes 325 halfway, while y swings out by at most 6 pixels and comes nearly
        // back.
        const float t = static_cast<float>(sample) / (SAMPLES - 1);
        return {400.0f - LENGTH * t * t * (3.0f - 2.0f * t), 480.0f + 6.0f * std::sin(t * 3.0f)};
    }
    // Spreads the same path over another duration. With 0.005 seconds, the whole swipe fits in one
    // 60 Hz frame.
    float TimeOf(int sample) const { return seconds * sample / (SAMPLES - 1); }
};

// Replays the swipe with a mouse or a finger, each sample pushed before the first frame that
// ends after it; `nextFrame` gives each frame's length. Returns the target's turn, degrees.
float ReplayedTurn(const RecordedSwipe& swipe, bool finger,
                   const std::function<float()>& nextFrame) {
    PuzzleScene scene;
    scene.StartPicture(PuzzleScene::Template(0));
    scene.Pose({40, 0, 0}, {40, 0, 0});
    const glm::quat before = scene.target->Rotation();
    InputState& input = scene.world.GetInput();
    // Brings the pointer to the start of the swipe before it is pressed, so the first sample adds
    // no movement of its own.
    input.Push(InputEvent::MouseMove(swipe.At(0)));
    scene.Step(1);
    const int last = RecordedSwipe::SAMPLES - 1;
    float now = 0.0f;
    // The sample advances only in the inner loop, so a frame may push none, one or many, and
    // frames keep running until the release has been pushed.
    for (int sample = 0; sample <= last;) {
        const float frame = nextFrame();
        now += frame;
        for (; sample <= last && swipe.TimeOf(sample) <= now; ++sample) {
            const glm::vec2 at = swipe.At(sample);
            if (finger) {
                // The first sample presses, the last releases and those between move. The release
                // carries a position too, so the last bit of the path must also count.
                input.Push(sample == 0      ? InputEvent::FingerDown(1, at)
                           : sample == last ? InputEvent::FingerUp(1, at)
                                            : InputEvent::FingerMove(1, at));
            } else {
                input.Push(sample == 0      ? InputEvent::MouseDown(0, at)
                           : sample == last ? InputEvent::MouseUp(0, at)
                                            : InputEvent::MouseMove(at));
            }
        }
        scene.world.Frame(frame);
    }
    scene.Step(3);  // a release held back to the next frame
    return Angle(before, scene.target->Rotation());
}

// The total turn must depend on the path and not on how frames slice it. Movement lost or counted
// twice at a frame border would show up as a different angle.
TEST(PlayerInputsDrag, TheSameSwipeTurnsAlikeAtAnyFrameRate) {
    // The drag formula's turn: a mouse pixel across turns 240 / width degrees, a finger's 48 (the
    // scene's screen is 540 wide).
    const float across = RecordedSwipe::LENGTH / 540.0f;
    // 150 / 540 is about 0.278, which makes 66.7 degrees for the mouse and 13.3 for a finger.
    const float formula[2] = {240.0f * across, 48.0f * across};
    // A fixed seed gives the same hitches on every run. The generator is shared by reference, so
    // the finger replay continues the sequence the mouse replay began.
    std::mt19937 generator(23);
    std::uniform_real_distribution<float> hitch(0.02f, 0.1f);
    const auto steady = [](float hertz) { return [hertz] { return 1.0f / hertz; }; };
    struct Case {
        const char* name;
        std::function<float()> frame;
        float swipeSeconds;
    } cases[] = {
        {"30 Hz", steady(30), 0.5f},
        {"60 Hz", steady(60), 0.5f},
        {"90 Hz", steady(90), 0.5f},
        {"120 Hz", steady(120), 0.5f},
        {"144 Hz", steady(144), 0.5f},
        {"60 Hz with hitches up to 100 ms",
         [&] { return generator() % 5 == 0 ? hitch(generator) : 1.0f / 60.0f; }, 0.5f},
        {"the whole swipe between two frames", steady(60), 0.005f},
    };
    for (const Case& c : cases) {
        for (const bool finger : {false, true}) {
            RecordedSwipe swipe;
            swipe.seconds = c.swipeSeconds;
            const float expected = formula[finger ? 1 : 0];
            EXPECT_NEAR(ReplayedTurn(swipe, finger, c.frame), expected, 0.01f * expected)
                << c.name << (finger ? ", finger" : ", mouse");
        }
    }
}

// Input arrives per frame but is applied in fixed steps, so a release must survive a frame that
// runs no step, and must neither be lost nor drop its last movement.
TEST(PlayerInputsFollow, AReleaseInAFrameWithoutAStepEndsTheDrag) {
    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        PuzzleScene scene;
        scene.StartPicture(PuzzleScene::Template(0));
        scene.Pose({40, 0, 0}, {40, 0, 0});
        InputState& input = scene.world.GetInput();
        glm::vec2 at{300, 480};
        input.Push(finger ? InputEvent::FingerDown(1, at) : InputEvent::MouseDown(0, at));
        scene.Step(1);
        at.x -= 20.0f;
        input.Push(finger ? InputEvent::FingerMove(1, at) : InputEvent::MouseMove(at));
        scene.Step(1);
        const glm::quat dragged = scene.target->Rotation();
        // 2.5 is the following speed while dragging. It falls to 0.75 once the release is handled.
        EXPECT_FLOAT_EQ(scene.inputs->Smooth(), 2.5f);

        // Half-step frames: the release's frame runs no fixed step, the next one does.
        at.x -= 20.0f;
        input.Push(finger ? InputEvent::FingerUp(1, at) : InputEvent::MouseUp(0, at));
        scene.world.Frame(PuzzleScene::FRAME * 0.5f);
        EXPECT_FLOAT_EQ(scene.inputs->Smooth(), 2.5f) << "no step ran";
        // The second half frame completes one fixed step, and that step sees the release and the
        // 20 pixels that came with it.
        scene.world.Frame(PuzzleScene::FRAME * 0.5f);
        EXPECT_FLOAT_EQ(scene.inputs->Smooth(), 0.75f) << "the release slows the following";
        EXPECT_GT(Angle(dragged, scene.target->Rotation()), 0.1f) << "its movement turns";
        scene.Step(2);
        // The step that handles the release still counts as movement, so the time starts at 0
        // there and only the two steps after it add up.
        EXPECT_NEAR(scene.inputs->TimeSinceLastMove(), 2 * PuzzleScene::FRAME, 1e-4f);
    }
}

TEST(PlayerInputsFollow, StillFingerCountsAsDraggingAndReleaseSlowsTheFollowing) {
    PuzzleScene scene;
    scene.StartPicture(PuzzleScene::Template(0));
    scene.Pose({40, 0, 0}, {60, 0, 0});
    scene.world.GetInput().Push(InputEvent::MouseDown(0, {100, 100}));
    // Ten steps without any movement: a held button alone keeps the idle time at 0 and the
    // following at its dragging speed.
    scene.Step(10);
    EXPECT_EQ(scene.inputs->TimeSinceLastMove(), 0.0f);
    EXPECT_FLOAT_EQ(scene.inputs->Smooth(), 2.5f);

    // Each step closes smooth x dt of the remaining turn.
    const float gap = Angle(PlayerInputs::parent->Rotation(), scene.target->Rotation());
    scene.Step(1);
    // One step closes 2.5 * 0.02 = 0.05 of the gap, which leaves 95 percent of it.
    EXPECT_NEAR(Angle(PlayerInputs::parent->Rotation(), scene.target->Rotation()), gap * 0.95f,
                0.01f);
    scene.world.GetInput().Push(InputEvent::MouseUp(0, {100, 100}));
    scene.Step(1);
    EXPECT_FLOAT_EQ(scene.inputs->Smooth(), 0.75f);
    scene.Step(5);
    EXPECT_FLOAT_EQ(scene.inputs->Smooth(), 0.75f);
    // The release step leaves the time at 0, and the five steps after it make 5 * 0.02 = 0.1
    // seconds.
    EXPECT_NEAR(scene.inputs->TimeSinceLastMove(), 0.1f, 1e-4f);
}

// A gentle step covers 5 * 0.02 = 0.1 of the way, so 3 degrees become 2.7. The 0.99 limit equals
// 3.6 degrees of total tilt, which is why 4 degrees stay untouched.
TEST(PlayerInputsFollow, PullThresholdsNearUpright) {
    struct Case {
        float tilt;      // degrees about x, root and target alike
        float afterOne;  // target's tilt after one step
    } cases[] = {
        {4.0f, 4.0f},         // completion 0.9889: no pull
        {3.0f, 3.0f * 0.9f},  // 0.9917: gentle, 5 x dt of the way
        {2.0f, 2.0f * 0.9f},  // 0.9944: gentle
        {1.2f, 0.0f},         // 0.9967: at once
    };
    for (const Case& c : cases) {
        PuzzleScene scene;
        scene.StartPicture(PuzzleScene::Template(0));
        scene.Pose({c.tilt, 0, 30}, {c.tilt, 0, 30});
        scene.Step(1);
        // The angle is taken to the same roll of 30 degrees without tilt, because the pull removes
        // the tilt but keeps the roll.
        EXPECT_NEAR(Angle(scene.target->Rotation(), Euler({0, 0, 30})), c.afterOne, 2e-3f)
            << c.tilt;
    }
}

TEST(PlayerInputsWin, WinsOnceWhileTheFingerIsStillDown) {
    PuzzleScene scene;
    scene.StartPicture(PuzzleScene::Template(0));
    int wins = 0;
    PlayerInputs::OnWin.Add([&wins] { ++wins; });
    // Two degrees is completion 0.9944, inside the gentle pull, so the picture solves itself while
    // the pointer rests.
    scene.Pose({2.0f, 0, 0}, {2.0f, 0, 0});
    scene.Drag({0.0f, 0.0f}, 60, false);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(scene.inputs->IsWon());
    const glm::quat target = scene.target->Rotation();
    EXPECT_LT(Angle(target, glm::quat(1, 0, 0, 0)), 1e-3f);
    // After the win, a large drag must neither turn the target nor announce a second win.
    scene.Drag({40.0f, 40.0f}, 20);
    EXPECT_EQ(wins, 1);
    EXPECT_LT(Angle(scene.target->Rotation(), target), 1e-4f);
}

TEST(PlayerInputsWin, NoCompletionAnnouncedWhileTheRootMatchesTheTarget) {
    PuzzleScene scene;
    scene.StartPicture(PuzzleScene::Template(0));
    std::vector<float> announced;
    PlayerInputs::OnRotationChange.Add([&announced](float c) { announced.push_back(c); });
    // With root and target equal there is nothing to follow, so the steps stay silent.
    scene.Pose({20, 30, 0}, {20, 30, 0});
    scene.Step(5);
    EXPECT_TRUE(announced.empty());
    scene.Pose({20, 30, 0}, {20, 40, 0});
    scene.Step(1);
    // Stops the test here if nothing was announced, since the next check reads the first entry.
    ASSERT_EQ(announced.size(), 1u);
    // The tilts 20 and 30 sum to 50, giving 310 / 360 = about 0.861.
    EXPECT_NEAR(announced[0], (360.0f - 50.0f) / 360.0f, 1e-3f);
}

TEST(PlayerInputsIntro, AStartAnnouncesTheCompletionOfTheNewScramble) {
    PuzzleScene scene;
    std::vector<float> announced;
    // Attached before the start, because the announcement is made during it.
    PlayerInputs::OnRotationChange.Add([&announced](float c) { announced.push_back(c); });
    scene.StartPicture(PuzzleScene::Template(0));
    ASSERT_EQ(announced.size(), 1u);
    const glm::vec3 target = scene.target->EulerAngles();
    // The announced value must come from the new target's own tilts.
    EXPECT_FLOAT_EQ(announced[0], PlayerInputs::GetCompletionPercentage({target.x, target.y}));
    EXPECT_LE(announced[0], 0.99f) << "a scramble, not the won turn before it";
}

TEST(PlayerInputsLesson, SwipingAsTheStrokeShowsSolvesTheLesson) {
    struct Case {
        EInputsMode mode;
        glm::vec2 swipe;  // pixels per frame
        int wins;
    } cases[] = {
        {EInputsMode::LockY, {-10, 0}, 1},  // the strokes' directions
        {EInputsMode::LockX, {0, 15}, 1},  {EInputsMode::SynchronizeAxes, {-10, 15}, 1},
        {EInputsMode::LockY, {10, 0}, 0},  // the other way only tilts further
        {EInputsMode::LockX, {0, -15}, 0},
    };
    for (const Case& c : cases) {
        PuzzleScene scene;
        int wins = 0;
        PlayerInputs::OnWin.Add([&wins] { ++wins; });
        scene.inputs->SetMode(c.mode);
        scene.StartPicture(PuzzleScene::Template(4));
        // At 240 / 540 degrees per pixel, 60 frames of 10 pixels would be about 267 degrees, far
        // more than the 80 of the lesson. The clamp at 0 keeps the target from turning past
        // upright.
        scene.Drag(c.swipe, 60);
        // After the release the root closes only 0.75 * 0.02 = 1.5 percent of the gap per step, so
        // it gets five seconds to catch up and win.
        scene.Step(250);
        EXPECT_EQ(wins, c.wins) << static_cast<int>(c.mode) << " " << c.swipe.x << "," << c.swipe.y;
    }
}

// In 7 idle seconds, the intro's stroke and those after 3 and 6 seconds make three. Normal mode
// shows none.
TEST(PlayerInputsTrail, IdleLessonShowsAStrokeEveryThreeSeconds) {
    struct Case {
        EInputsMode mode;
        int strokes;  // in 7 s idle after the intro, the intro's own stroke included
    } cases[] = {
        {EInputsMode::LockY, 3},
        {EInputsMode::Normal, 0},
    };
    for (const Case& c : cases) {
        PuzzleScene scene;
        scene.inputs->SetMode(c.mode);
        scene.StartPicture(PuzzleScene::Template(0));
        scene.Pose({-30, -30, 0}, {-30, -30, 0});
        // 350 steps of 0.02 seconds are the 7 seconds.
        scene.Step(350);
        EXPECT_EQ(*scene.strokes, c.strokes) << static_cast<int>(c.mode);
    }

    // A drag restarts the wait.
    PuzzleScene scene;
    scene.inputs->SetMode(EInputsMode::LockX);
    scene.StartPicture(PuzzleScene::Template(0));
    scene.Pose({-30, 0, 0}, {-30, 0, 0});
    // 140 steps are 2.8 seconds, just short of the next stroke.
    scene.Step(140);
    scene.Drag({0.0f, 1.0f}, 1);
    scene.Step(140);
    // Still only the intro's stroke. Had the drag not restarted the wait, the second would have
    // appeared soon after it.
    EXPECT_EQ(*scene.strokes, 1);
    // The wait since the drag is now about 3.2 seconds, so the second stroke has been shown.
    scene.Step(20);
    EXPECT_EQ(*scene.strokes, 2);
}

}  // namespace
}  // namespace vistaloom
