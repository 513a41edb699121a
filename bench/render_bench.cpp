// Drawing 1,000 textured triangle pieces that share one texture: the CPU side alone (world
// transform, depth sort, batching) and whole offscreen GPU frames on the GL ES renderer.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/host/gl_window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gles_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/render/ortho_view.hpp"
#include "engine/render/scene_drawer.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

constexpr int PIECES = 1000;

// One small triangle mesh and one material serve 1,000 placements, so the pieces differ only in
// their matrices and can be batched by texture. The placements come from fixed sine and cosine
// formulas, so repeated runs draw the same field.
struct PieceField {
    Mesh mesh;
    Material material;
    std::vector<glm::mat4> placements;

    PieceField() {
        mesh.SetVertices({{-0.1f, -0.1f, 0}, {0.1f, -0.1f, 0}, {0, 0.1f, 0}});
        mesh.SetUv({{0, 0}, {1, 0}, {0.5f, 1}});
        mesh.SetTriangles({0, 1, 2});
        Image picture(256, 256, {200, 120, 40, 255});
        material.texture = std::make_shared<Texture>(std::move(picture));
        for (int i = 0; i < PIECES; ++i) {
            // Spreads the pieces over x and z from -2 to 2 and y from -3 to 3; piece 0 lands at
            // (0, 3, 0).
            const glm::vec3 at(std::sin(i * 1.3f) * 2, std::cos(i * 0.7f) * 3,
                               std::sin(i * 12.9f) * 2);
            // The rotation acts first, about the piece's own origin, and the move after it; piece
            // 10 is turned by 1 radian.
            placements.push_back(glm::rotate(glm::translate(glm::mat4(1.0f), at), i * 0.1f,
                                             glm::vec3(0.3f, 1, 0.2f)));
        }
    }

    // Draws one whole frame through whichever renderer is given, so the CPU and GPU benchmarks
    // time the same submissions.
    void Draw(Renderer& renderer, const FrameView& view) const {
        renderer.BeginFrame(view);
        for (const glm::mat4& placement : placements) {
            renderer.SubmitMesh(mesh, placement, material);
        }
        renderer.EndFrame();
    }
};

void BM_BatchThousandPiecesCpu(benchmark::State& state) {
    const PieceField field;
    NullRenderer renderer;
    const FrameView view = OrthoView{}.ToFrameView();
    for (auto _ : state) {
        field.Draw(renderer, view);
        // Using the vertices here keeps the compiler from dropping the batching work as unused.
        benchmark::DoNotOptimize(renderer.LastFrame().vertices.data());
    }
    state.counters["batches"] = static_cast<double>(renderer.LastFrame().batches.size());
}
BENCHMARK(BM_BatchThousandPiecesCpu);

// The same pieces as scene objects: finding the camera and the renderers, then batching.
void BM_DrawThousandPieceObjectsCpu(benchmark::State& state) {
    const PieceField field;
    World world;
    world.CreateGameObject("Main Camera").AddComponent<Camera>();
    // One copy of the mesh and one of the material are shared by all the objects.
    auto mesh = std::make_shared<Mesh>(field.mesh);
    auto material = std::make_shared<Material>(field.material);
    for (int i = 0; i < PIECES; ++i) {
        GameObject& piece = world.CreateGameObject("piece");
        // Column 3 of a placement is its translation, so the objects keep the position but not the
        // rotation.
        piece.GetTransform().SetPosition(glm::vec3(field.placements[i][3]));
        MeshRenderer& renderer = piece.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.sharedMaterial = material;
    }
    NullRenderer renderer;
    for (auto _ : state) {
        SceneDrawer::Draw(world, renderer);
        benchmark::DoNotOptimize(renderer.LastFrame().vertices.data());
    }
}
BENCHMARK(BM_DrawThousandPieceObjectsCpu);

void BM_DrawThousandPiecesOffscreen(benchmark::State& state) {
    WindowOptions options;
    options.headless = true;
    options.size = {540, 960};
    std::unique_ptr<GlWindow> window;
    try {
        window = std::make_unique<GlWindow>(options);
    } catch (const HostError& error) {
        // A machine that cannot open the window skips this benchmark instead of ending the whole
        // run.
        state.SkipWithError(error.what());
        return;
    }
    const PieceField field;
    {
        // Lives in its own block, so it is destroyed while the window still exists.
        GlesRenderer renderer(options.size, false);
        const FrameView view = OrthoView{}.ToFrameView();
        field.Draw(renderer, view);  // uploads the texture outside the timing
        for (auto _ : state) {
            field.Draw(renderer, view);
            // GL may only queue the commands; waiting here until they finish puts the drawing
            // itself inside the measured time.
            glFinish();
        }
        state.counters["draw_calls"] = renderer.LastDrawCalls();
    }
}
BENCHMARK(BM_DrawThousandPiecesOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
