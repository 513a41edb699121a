// One frame of the gallery while the player drags its list: the whole scene built as the game
// builds it, the full catalogue with every picture finished (so every card shows its thumbnail),
// a finger held on the list and moving up and down, each frame drawn through the CPU side of the
// renderer. And the same gallery drawn by the GPU renderer on the software driver, flung from
// the top to the end and back, its pictures coming onto the GPU as they come into view and
// going as they leave: the longest frame of that. The list must keep 60 frames per second on a
// phone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/game_scene.hpp"
#include "content/configs.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/gles_renderer.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/scroll_rect.hpp"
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
    explicit ScrolledGallery(Renderer& drawer) : renderer(drawer) {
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
    }

    void Press() { world.GetInput().Push(InputEvent::MouseDown(0, Pointer())); }

    // One frame with the finger moved on along the list.
    __attribute__((noinline)) void PlayScrolledFrame() {
        phase += 0.04f;
        world.GetInput().Push(InputEvent::MouseMove(Pointer()));
        world.Frame(FRAME);
    }

    // A swipe of `pixels` (up: on down the list) over a few frames, then the frames of the slide
    // until the list rests; `frame` is called after each.
    template <typename AfterFrame>
    void Fling(float pixels, AfterFrame frame) {
        constexpr int SWIPE_FRAMES = 4;
        const glm::vec2 start = glm::vec2(SCREEN) * 0.5f - glm::vec2(0.0f, pixels * 0.5f);
        world.GetInput().Push(InputEvent::MouseDown(0, start));
        world.Frame(FRAME);
        frame();
        for (int i = 1; i <= SWIPE_FRAMES; ++i) {
            world.GetInput().Push(
                InputEvent::MouseMove(start + glm::vec2(0.0f, pixels * i / SWIPE_FRAMES)));
            world.Frame(FRAME);
            frame();
        }
        world.GetInput().Push(InputEvent::MouseUp(0, start + glm::vec2(0.0f, pixels)));
        float last = -1.0f;
        for (int i = 0; i < MAX_SLIDE_FRAMES && List().NormalizedPosition() != last; ++i) {
            last = List().NormalizedPosition();
            world.Frame(FRAME);
            frame();
        }
    }

    const ScrollRect& List() const { return *scene.gallery.scroll; }

    static constexpr int MAX_SLIDE_FRAMES = 600;

private:
    glm::vec2 Pointer() const {
        return glm::vec2(SCREEN) * glm::vec2(0.5f, 0.5f) +
               glm::vec2(0.0f, std::sin(phase) * 300.0f);
    }

    MemoryPreferences store;
    World world;
    Renderer& renderer;
    GameSceneHandles scene;
    float phase = 0.0f;
};

void BM_FrameScrollingTheGallery(benchmark::State& state) {
    NullRenderer renderer{SCREEN};
    auto gallery = std::make_unique<ScrolledGallery>(renderer);
    gallery->Press();
    for (auto _ : state) {
        gallery->PlayScrolledFrame();
    }
    state.counters["ui_quads_drawn"] = static_cast<double>(renderer.LastFrame().ui.size());
}
BENCHMARK(BM_FrameScrollingTheGallery)->Unit(benchmark::kMicrosecond);

void BM_GalleryFlungToTheEndAndBack(benchmark::State& state) {
    constexpr float SWIPE_PIXELS = 500.0f;
    constexpr int MAX_FLINGS = 200;
    WindowOptions options;
    options.size = SCREEN;
    options.headless = true;
    GlWindow window(options);
    GlesRenderer renderer(SCREEN, true);
    double worstMs = 0;
    for (auto _ : state) {
        auto gallery = std::make_unique<ScrolledGallery>(renderer);
        auto mark = std::chrono::steady_clock::now();
        auto timed = [&] {
            window.Swap();
            const auto now = std::chrono::steady_clock::now();
            worstMs =
                std::max(worstMs, std::chrono::duration<double, std::milli>(now - mark).count());
            mark = now;
        };
        for (int i = 0; i < MAX_FLINGS && gallery->List().NormalizedPosition() > 0.0f; ++i) {
            gallery->Fling(SWIPE_PIXELS, timed);
        }
        for (int i = 0; i < MAX_FLINGS && gallery->List().NormalizedPosition() < 1.0f; ++i) {
            gallery->Fling(-SWIPE_PIXELS, timed);
        }
        if (gallery->List().NormalizedPosition() < 1.0f) {
            state.SkipWithError("the list did not go to the end and back");
        }
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["texture_MiB"] =
        static_cast<double>(renderer.TextureBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GalleryFlungToTheEndAndBack)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
