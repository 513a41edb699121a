// How the puzzle feels, in game time rather than machine time: the real scene is built, a picture
// is started and played with scripted mouse input, and two figures are reported as counters
// (the benchmark's own timings only say how long the script took to run):
// - drag_lag_seconds: while the pointer moves steadily, how far the picture trails the finger,
//   as the seconds the finger took to turn the target that far;
// - release_to_win_seconds: a drag that brings the target inside the pull-in range and lets go,
//   from the release to the win, slowest and fastest over the six ways frames and fixed steps
//   line up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "app/game_scene.hpp"
#include "content/configs.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/screen.hpp"
#include "engine/math/rotation.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "platform/memory_preferences.hpp"
#include "progress/preference_keys.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr glm::ivec2 SCREEN{540, 960};
// Pointer speed of the steady drag, pixels per frame (a relaxed swipe: about 360 px/s).
constexpr float DRAG_PIXELS_PER_FRAME = 6.0f;

class PlayedPicture {
public:
    PlayedPicture() {
        Screen::SetSize(SCREEN.x, SCREEN.y);
        GameSceneOptions options;
        options.platform.preferences = &store;
        options.themeConfigs = &Configs::themeConfigs();
        options.sortedThemeConfigs = &Configs::SortedThemeConfigs();
        options.termsOfUseVersion = Configs::termsOfUseVersion();
        // Terms accepted, so no popup stands between the finger and the puzzle.
        store.SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
        scene = GameScene::Build(world, options);
        winHandle = PlayerInputs::OnWin.Add([this] { won = true; });
        Frames(90);  // past the intro
        // Free turning, whatever lesson the fresh record starts with.
        scene.playerInputs->SetMode(EInputsMode::Normal);
    }
    ~PlayedPicture() { PlayerInputs::OnWin.Remove(winHandle); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }

    // Root and target both at Euler angles `degrees`, at rest.
    void Pose(glm::vec3 degrees) {
        PlayerInputs::parent->SetRotation(Euler(degrees));
        scene.playerInputs->instantRotate->SetRotation(Euler(degrees));
        PlayerInputs::SetBillboards();
    }

    float Lag() const {
        return Angle(PlayerInputs::parent->Rotation(),
                     scene.playerInputs->instantRotate->Rotation());
    }

    float TargetCompletion() const {
        const glm::vec3 e = EulerAngles(scene.playerInputs->instantRotate->Rotation());
        return PlayerInputs::GetCompletionPercentage({e.x, e.y});
    }

    // Presses at `at`; each Move steps the pointer by `delta` and runs a frame.
    void Press(glm::vec2 at) {
        pointer = at;
        world.GetInput().Push(InputEvent::MouseDown(0, pointer));
        world.Frame(FRAME);
    }
    void Move(glm::vec2 delta) {
        pointer += delta;
        world.GetInput().Push(InputEvent::MouseMove(pointer));
        world.Frame(FRAME);
    }
    void Release() {
        world.GetInput().Push(InputEvent::MouseUp(0, pointer));
        world.Frame(FRAME);
    }

    bool won = false;
    GameSceneHandles scene;

private:
    MemoryPreferences store;
    World world;
    EventHandle winHandle = 0;
    glm::vec2 pointer{0.0f};
};

// Steady horizontal drag away from upright across the screen (1.3 s): the trailing angle over the
// target's turn per second (`speed`).
double DragLagSeconds(double& speed) {
    constexpr int FRAMES = 80;
    // Measured over the last tenth of a second and a bit: a whole number of fixed steps (0.02 s)
    // and frames (1/60 s), as steps and frames do not line up one to one.
    constexpr int MEASURED = 12;
    PlayedPicture play;
    play.Pose({0.0f, 20.0f, 0.0f});
    play.Press({SCREEN.x - 20.0f, SCREEN.y * 0.5f});
    glm::quat from = play.scene.playerInputs->instantRotate->Rotation();
    double lagSum = 0.0;
    for (int frame = 0; frame < FRAMES; ++frame) {
        if (frame == FRAMES - MEASURED) {
            from = play.scene.playerInputs->instantRotate->Rotation();
        }
        play.Move({-DRAG_PIXELS_PER_FRAME, 0.0f});
        if (frame >= FRAMES - MEASURED) {
            lagSum += play.Lag();
        }
    }
    speed = Angle(from, play.scene.playerInputs->instantRotate->Rotation()) / (MEASURED * FRAME);
    play.Release();
    return lagSum / MEASURED / speed;
}

// A drag back towards upright from 30 degrees off, let go as soon as the target is inside the
// pull-in range; seconds of game time from the release to the win.
double ReleaseToWinSeconds(int phase) {
    PlayedPicture play;
    play.Frames(phase);
    play.Pose({0.0f, 30.0f, 0.0f});
    play.Press({20.0f, SCREEN.y * 0.5f});
    for (int frame = 0; frame < 80 && play.TargetCompletion() <= 0.99f; ++frame) {
        play.Move({DRAG_PIXELS_PER_FRAME, 0.0f});
    }
    play.Release();
    int frames = 0;
    while (!play.won && frames < 600) {
        play.Frames(1);
        ++frames;
    }
    return frames * FRAME;
}

void BM_FeelDragLag(benchmark::State& state) {
    double lag = 0.0;
    double speed = 0.0;
    for (auto _ : state) {
        lag = DragLagSeconds(speed);
    }
    state.counters["drag_lag_seconds"] = lag;
    state.counters["finger_degrees_per_second"] = speed;
}
BENCHMARK(BM_FeelDragLag)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames and fixed steps line up again every six frames; the release lands in each of them once
// (a frame without a fixed step keeps the dragging rate, one with a step slows it to the
// release rate).
void BM_FeelReleaseToWin(benchmark::State& state) {
    double slowest = 0.0;
    double fastest = 1e9;
    for (auto _ : state) {
        for (int phase = 0; phase < 6; ++phase) {
            const double seconds = ReleaseToWinSeconds(phase);
            slowest = std::max(slowest, seconds);
            fastest = std::min(fastest, seconds);
        }
    }
    state.counters["release_to_win_seconds_slowest"] = slowest;
    state.counters["release_to_win_seconds_fastest"] = fastest;
}
BENCHMARK(BM_FeelReleaseToWin)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
