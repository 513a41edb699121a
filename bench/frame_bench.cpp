// One frame of the real game while the player drags: the whole scene built as the game builds it,
// the first picture cut into about 1,000 pieces, a pointer held down and moving in a circle, and
// each frame drawn through the CPU side of the renderer (world positions, depth sort, batches).
// `scripts/bench` also counts this path's instructions per frame under callgrind, which the
// machine's load does not disturb; PlayDraggedFrame is the function it counts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/game_scene.hpp"
#include "content/configs.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/scene/world.hpp"
#include "platform/memory_preferences.hpp"
#include "progress/preference_keys.hpp"
#include "puzzle/explodable.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr glm::ivec2 SCREEN{540, 960};
// Points inside the box: the four corners and these make 2 x 499 + 2 = 1,000 triangles.
constexpr int POINTS_FOR_1000_PIECES = 499;
// Frames in the run scripts/bench counts instructions over.
constexpr int FRAMES_COUNTED = 200;

class DraggedGame {
public:
    DraggedGame() {
        Screen::SetSize(SCREEN.x, SCREEN.y);
        for (ThemeConfig& theme : Configs::SortedThemeConfigs()) {
            for (PictureConfig& picture : theme.pictures) {
                picture.template_.extraPoints = POINTS_FOR_1000_PIECES;
            }
        }
        // A player past the terms, so the drag turns the picture instead of meeting the popup.
        store.SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
        GameSceneOptions options;
        options.platform.preferences = &store;
        options.themeConfigs = &Configs::themeConfigs();
        options.sortedThemeConfigs = &Configs::SortedThemeConfigs();
        options.termsOfUseVersion = Configs::termsOfUseVersion();
        // As the desktop does at launch, on a helper thread: the mixer's libraries are loaded
        // before any frame, so the first sound (here the win's) only opens the output.
        Audio::Prepare();
        world.SetDrawHook([this](World& drawn) { GameScene::DrawFrame(drawn, renderer); });
        scene = GameScene::Build(world, options);
        // The lesson's hand and texts settle, their glyphs drawn once, before the drag starts.
        for (int i = 0; i < 300; ++i) {
            world.Frame(FRAME);
        }
        world.GetInput().Push(InputEvent::MouseDown(0, Pointer()));
        startRotation = scene.playerInputs->instantRotate->Rotation();
    }

    // One frame with the pointer moved on along its circle.
    __attribute__((noinline)) void PlayDraggedFrame() {
        angle += 0.05f;
        world.GetInput().Push(InputEvent::MouseMove(Pointer()));
        world.Frame(FRAME);
    }

    std::size_t Pieces() const { return PlayerInputs::billboards.size(); }
    // How far the drag has turned the picture's target, degrees.
    float TurnedDegrees() const {
        return glm::degrees(glm::angle(scene.playerInputs->instantRotate->Rotation() *
                                       glm::inverse(startRotation)));
    }
    std::size_t Triangles() const { return renderer.LastFrame().vertices.size() / 3; }

private:
    glm::vec2 Pointer() const {
        return glm::vec2(SCREEN) * 0.5f + glm::vec2(std::cos(angle), std::sin(angle)) * 120.0f;
    }

    MemoryPreferences store;
    World world;
    NullRenderer renderer{SCREEN};
    GameSceneHandles scene;
    float angle = 0.0f;
    glm::quat startRotation{1, 0, 0, 0};
};

void BM_FrameDragging1000Pieces(benchmark::State& state) {
    auto game = std::make_unique<DraggedGame>();
    for (auto _ : state) {
        game->PlayDraggedFrame();
    }
    state.counters["pieces"] = static_cast<double>(game->Pieces());
    state.counters["triangles_drawn"] = static_cast<double>(game->Triangles());
    state.counters["turned_degrees"] = game->TurnedDegrees();
}
BENCHMARK(BM_FrameDragging1000Pieces)->Unit(benchmark::kMicrosecond);
// A fixed number of frames, for counting instructions per frame.
BENCHMARK(BM_FrameDragging1000Pieces)->Iterations(FRAMES_COUNTED)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vistaloom
