// Start-up, headless: the game, on the profile of a player who has played before, against the
// floor program, which opens the same window and GL context and presents one cleared frame. Each
// iteration is one launch; scripts/bench takes the ratio of the medians. The game's time is to
// its launch frame (the window cleared to the game's background); the counter
// first_scene_frame_ms is to the first frame the scene draws, which on this profile shows the
// picture the player left off at.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "child_run.hpp"

namespace vistaloom {
namespace {

// Returns false, with the benchmark failed, when the launch showed no frame.
bool TimeLaunch(benchmark::State& state, const std::string& program,
                const std::vector<std::string>& arguments, ChildRun& run) {
    run = RunChild(program, arguments);
    if (run.firstPresentMs < 0 || run.exitCode != 0) {
        state.SkipWithError((program + " presented no frame").c_str());
        return false;
    }
    state.SetIterationTime(run.firstPresentMs / 1000.0);
    return true;
}

void BM_StartToFirstPresentGame(benchmark::State& state) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() /
                                          ("vistaloom-start-bench-" + std::to_string(::getpid()));
    // The built-in player accepts the terms, does the lessons and wins a picture, so the
    // launches below open on the next picture as a returning player's do; this run also warms
    // the file cache.
    RunChild(VISTALOOM_GAME, {"--headless", "--autoplay", "1", "--data-dir", profile.string()});
    const std::vector<std::string> arguments = {"--headless", "--frames", "1", "--data-dir",
                                                profile.string()};
    double sceneFrameMs = 0;
    for (auto _ : state) {
        ChildRun run;
        if (!TimeLaunch(state, VISTALOOM_GAME, arguments, run)) {
            break;
        }
        if (run.firstSceneFrameMs < 0) {
            state.SkipWithError("the game drew no scene frame");
            break;
        }
        sceneFrameMs += run.firstSceneFrameMs;
    }
    state.counters["first_scene_frame_ms"] =
        benchmark::Counter(sceneFrameMs, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_StartToFirstPresentGame)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_StartToFirstPresentFloor(benchmark::State& state) {
    // The first launch warms the file cache; it is not counted.
    RunChild(VISTALOOM_START_FLOOR, {"--headless"});
    for (auto _ : state) {
        ChildRun run;
        if (!TimeLaunch(state, VISTALOOM_START_FLOOR, {"--headless"}, run)) {
            break;
        }
    }
}
BENCHMARK(BM_StartToFirstPresentFloor)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
