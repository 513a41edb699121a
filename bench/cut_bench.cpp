// Cutting a picture outlined by its box with 1,000 random interior points: first the arithmetic
// alone (triangulation, clipping every triangle, texture coordinates, pivots and depths), then
// the whole cut of a picture object into piece objects with their meshes. Last, one frame of
// play with those pieces: the fixed step that turns the picture and faces every piece.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "content/picture_template.hpp"
#include "engine/input/screen.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/cut_geometry.hpp"
#include "puzzle/explodable.hpp"
#include "puzzle/picture_factory.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/register_as_parent.hpp"

namespace {

constexpr int POINTS = 1000;

vistaloom::PictureTemplate BenchPicture() {
    vistaloom::PictureTemplate picture;
    picture.name = "Bench";
    picture.spriteSize = {4.0f, 3.0f};
    picture.boxSize = {4.0f, 3.0f};
    picture.extraPoints = POINTS;
    picture.seed = 12345;
    return picture;
}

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
    const vistaloom::PictureTemplate picture = BenchPicture();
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
        pieces = explodable.Fragments().size();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_CutPictureIntoObjects)->Unit(benchmark::kMillisecond);

void BM_TurnStepWithAllPieces(benchmark::State& state) {
    vistaloom::World world;
    vistaloom::Screen::SetSize(540, 960);
    vistaloom::Transform& target = world.CreateGameObject("target").GetTransform();
    auto& inputs = world.CreateGameObject("controller").AddComponent<vistaloom::PlayerInputs>();
    inputs.instantRotate = &target;
    auto texture = std::make_shared<vistaloom::Texture>(vistaloom::Image(64, 48));
    vistaloom::GameObject& root = vistaloom::PictureFactory::Create(world, BenchPicture(), texture);
    root.GetComponent<vistaloom::RegisterAsParent>()->Init();
    root.GetComponent<vistaloom::Explodable>()->fragmentInEditor();
    // A press and a release leave the following rate at its after-release value, as in play.
    world.GetInput().Push(vistaloom::InputEvent::MouseDown(0, {270.0f, 480.0f}));
    world.Frame(0.02f);
    world.GetInput().Push(vistaloom::InputEvent::MouseUp(0, {270.0f, 480.0f}));
    world.Frame(0.02f);
    target.SetRotation(vistaloom::Euler({120.0f, 200.0f, 30.0f}));
    const glm::quat start = vistaloom::Euler({60.0f, 100.0f, 0.0f});
    for (auto _ : state) {
        root.GetTransform().SetRotation(start);
        world.Frame(0.02f);
    }
    state.counters["pieces"] = static_cast<double>(vistaloom::PlayerInputs::billboards.size());
}
BENCHMARK(BM_TurnStepWithAllPieces)->Unit(benchmark::kMicrosecond);

}  // namespace
