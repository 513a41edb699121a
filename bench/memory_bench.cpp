// Memory while playing: the game's peak resident memory over a headless run in which the built-in
// player wins four pictures, and over a long play of sixty (which goes through the gallery every
// few pictures), each with the floor program's (the software GL driver, SDL and the context
// alone) launched next to it. What lies above the floor is the game with the extra work it gives
// the driver (its shaders, its textures); heap_bench.cpp counts the game's own heap without any
// driver. The game reports the most its GPU texture copies held at once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "child_run.hpp"

namespace vistaloom {
namespace {

void PlayPictures(benchmark::State& state, int pictures) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() /
                                          ("vistaloom-memory-bench-" + std::to_string(::getpid()));
    ChildRun game;
    ChildRun floor;
    for (auto _ : state) {
        std::filesystem::remove_all(profile);
        game = RunChild(VISTALOOM_GAME, {"--headless", "--autoplay", std::to_string(pictures),
                                         "--data-dir", profile.string()});
        floor = RunChild(VISTALOOM_START_FLOOR, {"--headless"});
        if (game.exitCode != 0 || floor.exitCode != 0 || game.texturePeakMiB < 0) {
            state.SkipWithError("the game or the floor program failed");
            break;
        }
    }
    std::filesystem::remove_all(profile);
    state.counters["peak_resident_MiB"] = game.peakResidentMiB;
    state.counters["floor_resident_MiB"] = floor.peakResidentMiB;
    state.counters["above_floor_MiB"] = game.peakResidentMiB - floor.peakResidentMiB;
    state.counters["texture_peak_MiB"] = game.texturePeakMiB;
}

void BM_MemoryPlayingFourPictures(benchmark::State& state) {
    PlayPictures(state, 4);
}
BENCHMARK(BM_MemoryPlayingFourPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MemoryPlayingSixtyPictures(benchmark::State& state) {
    PlayPictures(state, 60);
}
BENCHMARK(BM_MemoryPlayingSixtyPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
