// Cost of keeping a hierarchy's world values up to date: a turned root over many children.
#include <benchmark/benchmark.h>

#include "engine/math/rotation.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

// A root with `count` children (the shape of a cut picture): turn the root, read every child's
// world position and rotation.
void BM_TurnRootAndReadChildren(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    World world;
    Transform& root = world.CreateGameObject("root").GetTransform();
    std::vector<Transform*> children;
    for (int i = 0; i < count; ++i) {
        Transform& child = world.CreateGameObject("piece", &root).GetTransform();
        child.SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 1.0f});
        children.push_back(&child);
    }
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.5f;
        root.SetLocalRotation(Euler({angle, angle * 0.5f, 0.0f}));
        glm::vec3 sum(0.0f);
        for (Transform* child : children) {
            sum += child->Position();
            sum.x += child->Rotation().w;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TurnRootAndReadChildren)->Arg(1000);

// The same children turned to face the viewer one by one through their transforms (forward,
// then local angles without roll). The puzzle's own facing works the result out once per parent
// instead; BM_TurnStepWithAllPieces in cut_bench.cpp measures that path.
void BM_FaceChildrenToViewer(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    World world;
    Transform& root = world.CreateGameObject("root").GetTransform();
    std::vector<Transform*> children;
    for (int i = 0; i < count; ++i) {
        children.push_back(&world.CreateGameObject("piece", &root).GetTransform());
    }
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.5f;
        root.SetLocalRotation(Euler({angle, 0.0f, 0.0f}));
        for (Transform* child : children) {
            child->SetForward({0.0f, 0.0f, 1.0f});
            const glm::vec3 local = child->LocalEulerAngles();
            child->SetLocalEulerAngles({local.x, local.y, 0.0f});
        }
        benchmark::DoNotOptimize(children.back()->Rotation());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FaceChildrenToViewer)->Arg(1000);

// A deep chain: one change at the top, read at the bottom.
void BM_DeepChainRead(benchmark::State& state) {
    const auto depth = static_cast<int>(state.range(0));
    World world;
    Transform* at = &world.CreateGameObject("root").GetTransform();
    Transform& top = *at;
    for (int i = 0; i < depth; ++i) {
        at = &world.CreateGameObject("link", at).GetTransform();
        at->SetLocalPosition({0.0f, 1.0f, 0.0f});
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 1.0f;
        top.SetLocalPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(at->Position());
    }
}
BENCHMARK(BM_DeepChainRead)->Arg(1000);

}  // namespace
}  // namespace vistaloom
