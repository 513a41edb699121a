// Start-up to the first frame presented, headless: the game (on a profile that has been played
// before) against the floor program, which opens the same window and GL context and presents one
// cleared frame. Each iteration is one launch; scripts/bench takes the ratio of the medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "child_run.hpp"

namespace vistaloom {
namespace {

void MeasureLaunches(benchmark::State& state, const std::string& program,
                     const std::vector<std::string>& arguments) {
    // The first launch makes the profile and warms the file cache; it is not counted.
    RunChild(program, arguments);
    for (auto _ : state) {
        const ChildRun run = RunChild(program, arguments);
        if (run.firstPresentMs < 0 || run.exitCode != 0) {
            state.SkipWithError((program + " presented no frame").c_str());
            return;
        }
        state.SetIterationTime(run.firstPresentMs / 1000.0);
    }
}

void BM_StartToFirstPresentGame(benchmark::State& state) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() /
                                          ("vistaloom-start-bench-" + std::to_string(::getpid()));
    MeasureLaunches(state, VISTALOOM_GAME,
                    {"--headless", "--frames", "1", "--data-dir", profile.string()});
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_StartToFirstPresentGame)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_StartToFirstPresentFloor(benchmark::State& state) {
    MeasureLaunches(state, VISTALOOM_START_FLOOR, {"--headless"});
}
BENCHMARK(BM_StartToFirstPresentFloor)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
