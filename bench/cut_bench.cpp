// Cutting a picture outlined by its box with 1,000 random interior points: first the arithmetic
// alone (triangulation, clipping every triangle, texture coordinates, pivots and depths), then
// the whole cut of a picture object into piece objects with their meshes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "content/picture_template.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/cut_geometry.hpp"
#include "puzzle/explodable.hpp"
#include "puzzle/picture_factory.hpp"
#include "puzzle/register_as_parent.hpp"

namespace {

constexpr int POINTS = 1000;

vistaloom::RangeDraw SeededDraw(uint64_t& state) {
    return [&state](float a, float b) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return a + (b - a) * static_cast<float>(state >> 40) / static_cast<float>(1 << 24);
    };
}

void BM_CutGeometry(benchmark::State& state) {
    vistaloom::CutSource source;
    source.boxSize = {4.0f, 3.0f};
    source.outline = vistaloom::CutGeometry::OutlinePoints(source.boxSize, {0, 0}, {});
    source.boundsMin = -source.boxSize * 0.5f;
    source.boundsSize = source.boxSize;
    source.extraPoints = POINTS;
    size_t pieces = 0;
    for (auto _ : state) {
        uint64_t seed = 12345;
        const auto result = vistaloom::CutGeometry::Cut(source, SeededDraw(seed));
        pieces = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_CutGeometry)->Unit(benchmark::kMillisecond);

void BM_CutPictureIntoObjects(benchmark::State& state) {
    vistaloom::PictureTemplate picture;
    picture.name = "Bench";
    picture.spriteSize = {4.0f, 3.0f};
    picture.boxSize = {4.0f, 3.0f};
    picture.extraPoints = POINTS;
    picture.seed = 12345;
    auto texture = std::make_shared<vistaloom::Texture>(vistaloom::Image(64, 48));
    size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<vistaloom::World>();
        vistaloom::GameObject& root = vistaloom::PictureFactory::Create(*world, picture, texture);
        root.GetComponent<vistaloom::RegisterAsParent>()->Init();
        state.ResumeTiming();
        auto& explodable = *root.GetComponent<vistaloom::Explodable>();
        explodable.fragmentInEditor();
        pieces = explodable.fragments.size();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_CutPictureIntoObjects)->Unit(benchmark::kMillisecond);

}  // namespace
