// How the puzzle feels, in game time: in the whole scene, the cluster keeps close behind a
// steady drag and a release inside the pull-in range wins within a second.
#include <gtest/gtest.h>

#include "e2e/game_session.hpp"
#include "engine/input/input_event.hpp"
#include "engine/math/rotation.hpp"
#include "engine/scene/transform.hpp"
#include "progress/preference_keys.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom::testing {
namespace {

class FeelTest : public GameSession {
protected:
    void Play() {
        // Terms accepted, so no popup stands between the finger and the puzzle.
        platform.preferences.SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
        Launch();
        won = false;
        for (int i = 0; i < 90; ++i) {  // past the intro
            world->Frame(FRAME);
        }
        scene.playerInputs->SetMode(EInputsMode::Normal);
        target = scene.playerInputs->instantRotate;
        winHandle = PlayerInputs::OnWin.Add([this] { won = true; });
    }
    void TearDown() override {
        PlayerInputs::OnWin.Remove(winHandle);
        GameSession::TearDown();
    }
    void Pose(float y) {
        PlayerInputs::parent->SetRotation(Euler({0.0f, y, 0.0f}));
        target->SetRotation(Euler({0.0f, y, 0.0f}));
    }
    void Input(InputEvent event) {
        world->GetInput().Push(event);
        world->Frame(FRAME);
    }
    float Lag() const { return Angle(PlayerInputs::parent->Rotation(), target->Rotation()); }

    Transform* target = nullptr;
    bool won = false;
    EventHandle winHandle = 0;
};

TEST_F(FeelTest, TheClusterKeepsCloseBehindASteadyDrag) {
    Play();
    Pose(20.0f);
    glm::vec2 pointer(SCREEN.x - 20.0f, SCREEN.y * 0.5f);
    Input(InputEvent::MouseDown(0, pointer));
    glm::quat from = target->Rotation();
    float lag = 0.0f;
    for (int frame = 0; frame < 72; ++frame) {
        if (frame == 60) {
            from = target->Rotation();
        }
        pointer.x -= 6.0f;
        Input(InputEvent::MouseMove(pointer));
        lag = frame >= 60 ? std::max(lag, Lag()) : lag;
    }
    const float degreesPerSecond = Angle(from, target->Rotation()) / (12 * FRAME);
    ASSERT_GT(degreesPerSecond, 30.0f);
    EXPECT_LT(lag / degreesPerSecond, 0.1f) << "seconds behind the finger";
}

TEST_F(FeelTest, AReleaseInsideThePullInRangeWinsWithinASecond) {
    // Frames and fixed steps line up again every six frames: the release lands in each phase.
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE(phase);
        Play();
        for (int i = 0; i < phase; ++i) {
            world->Frame(FRAME);
        }
        Pose(30.0f);
        glm::vec2 pointer(20.0f, SCREEN.y * 0.5f);
        Input(InputEvent::MouseDown(0, pointer));
        for (int frame = 0; frame < 80; ++frame) {
            const glm::vec3 e = EulerAngles(target->Rotation());
            if (PlayerInputs::GetCompletionPercentage({e.x, e.y}) > 0.99f) {
                break;
            }
            pointer.x += 6.0f;
            Input(InputEvent::MouseMove(pointer));
        }
        ASSERT_FALSE(won) << "the drag should stop short of the win";
        Input(InputEvent::MouseUp(0, pointer));
        int frames = 0;
        for (; !won && frames < 300; ++frames) {
            world->Frame(FRAME);
        }
        EXPECT_LT(frames * FRAME, 1.0f) << "seconds from the release to the win";
    }
}

}  // namespace
}  // namespace vistaloom::testing
