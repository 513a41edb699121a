// One frame of the gallery while the player drags its list: the whole scene built as the game
// builds it, the full catalogue with every picture finished (so every card shows its thumbnail),
// a finger held on the list and moving up and down, each frame drawn through the CPU side of the
// renderer. The list must keep 60 frames per second on a phone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/game_scene.hpp"
#include "content/configs.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/game.hpp"
#include "platform/memory_preferences.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr glm::ivec2 SCREEN{540, 960};

class ScrolledGallery {
public:
    ScrolledGallery() {
        Screen::SetSize(SCREEN.x, SCREEN.y);
        std::vector<std::string> names;
        for (const ThemeConfig& theme : Configs::SortedThemeConfigs()) {
            std::vector<int> all;
            for (int i = 0; i < static_cast<int>(theme.pictures.size()); ++i) {
                all.push_back(i);
            }
            PreferenceCodec::StoreIntArray(store, PreferenceKeys::UnlockedLevels(theme.themeName),
                                           all);
            names.push_back(theme.themeName);
        }
        PreferenceCodec::StoreTextArray(store, PreferenceKeys::UNLOCKED_THEMES, names);
        store.SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
        GameSceneOptions options;
        options.platform.preferences = &store;
        options.themeConfigs = &Configs::themeConfigs();
        options.sortedThemeConfigs = &Configs::SortedThemeConfigs();
        options.termsOfUseVersion = Configs::termsOfUseVersion();
        world.SetDrawHook([this](World& drawn) { GameScene::DrawFrame(drawn, renderer); });
        scene = GameScene::Build(world, options);
        world.Frame(FRAME);
        Game::instance->GoToMenu();
        for (int i = 0; i < 60; ++i) {
            world.Frame(FRAME);
        }
        world.GetInput().Push(InputEvent::MouseDown(0, Pointer()));
    }

    // One frame with the finger moved on along the list.
    __attribute__((noinline)) void PlayScrolledFrame() {
        phase += 0.04f;
        world.GetInput().Push(InputEvent::MouseMove(Pointer()));
        world.Frame(FRAME);
    }

    std::size_t Quads() const { return renderer.LastFrame().ui.size(); }

private:
    glm::vec2 Pointer() const {
        return glm::vec2(SCREEN) * glm::vec2(0.5f, 0.5f) +
               glm::vec2(0.0f, std::sin(phase) * 300.0f);
    }

    MemoryPreferences store;
    World world;
    NullRenderer renderer{SCREEN};
    GameSceneHandles scene;
    float phase = 0.0f;
};

void BM_FrameScrollingTheGallery(benchmark::State& state) {
    auto gallery = std::make_unique<ScrolledGallery>();
    for (auto _ : state) {
        gallery->PlayScrolledFrame();
    }
    state.counters["ui_quads_drawn"] = static_cast<double>(gallery->Quads());
}
BENCHMARK(BM_FrameScrollingTheGallery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vistaloom
