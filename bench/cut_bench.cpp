// Cutting a picture outlined by its box with 1,000 random interior points: triangulation,
// clipping every triangle, texture coordinates, pivots and depths.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "puzzle/cut_geometry.hpp"

namespace {

vistaloom::RangeDraw SeededDraw(uint64_t& state) {
    return [&state](float a, float b) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return a + (b - a) * static_cast<float>(state >> 40) / static_cast<float>(1 << 24);
    };
}

void BM_CutPicture(benchmark::State& state) {
    vistaloom::CutSource source;
    source.boxSize = {4.0f, 3.0f};
    source.outline = vistaloom::CutGeometry::OutlinePoints(source.boxSize, {0, 0}, {});
    source.boundsMin = -source.boxSize * 0.5f;
    source.boundsSize = source.boxSize;
    source.extraPoints = static_cast<int>(state.range(0));
    size_t pieces = 0;
    for (auto _ : state) {
        uint64_t seed = 12345;
        const auto result = vistaloom::CutGeometry::Cut(source, SeededDraw(seed));
        pieces = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_CutPicture)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
