// Memory while playing: the game's peak resident memory over a headless run in which the built-in
// player wins four pictures, and the floor program's (the software GL driver, SDL and the
// context alone). What lies above the floor is the game with the extra work it gives the driver
// (its shaders, its textures); heap_bench.cpp counts the game's own heap without any driver.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "child_run.hpp"

namespace vistaloom {
namespace {

void BM_MemoryPlayingFourPictures(benchmark::State& state) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() /
                                          ("vistaloom-memory-bench-" + std::to_string(::getpid()));
    ChildRun game;
    ChildRun floor;
    for (auto _ : state) {
        std::filesystem::remove_all(profile);
        game = RunChild(VISTALOOM_GAME,
                        {"--headless", "--autoplay", "4", "--data-dir", profile.string()});
        floor = RunChild(VISTALOOM_START_FLOOR, {"--headless"});
        if (game.exitCode != 0 || floor.exitCode != 0) {
            state.SkipWithError("the game or the floor program failed");
            break;
        }
    }
    std::filesystem::remove_all(profile);
    state.counters["peak_resident_MiB"] = game.peakResidentMiB;
    state.counters["floor_resident_MiB"] = floor.peakResidentMiB;
    state.counters["above_floor_MiB"] = game.peakResidentMiB - floor.peakResidentMiB;
}
BENCHMARK(BM_MemoryPlayingFourPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
