// The game's own heap while playing: the whole scene built as the game builds it, on an in-memory
// store and the built catalogue, with the built-in player winning four pictures, each frame drawn
// through the null renderer, which stands in for the GPU (drawn textures count as uploaded). No
// GL driver runs, so what is counted is the game's: the most bytes it holds through operator new
// at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/autoplay_bot.hpp"
#include "app/game_scene.hpp"
#include "content/configs.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/scene/world.hpp"
#include "heap_counter.hpp"
#include "hud/button_next.hpp"
#include "platform/memory_preferences.hpp"

namespace vistaloom {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int WINS = 4;
constexpr int MAX_FRAMES = 60 * 60;
constexpr double MIB = 1024.0 * 1024.0;

void BM_HeapPlayingFourPictures(benchmark::State& state) {
    double peakMiB = 0;
    int frames = 0;
    for (auto _ : state) {
        const std::size_t before = HeapCounter::Live();
        HeapCounter::ResetPeak();
        {
            Screen::SetSize(540, 960);
            MemoryPreferences store;
            NullRenderer renderer;
            World world;
            GameSceneOptions options;
            options.platform.preferences = &store;
            options.themeConfigs = &Configs::themeConfigs();
            options.sortedThemeConfigs = &Configs::SortedThemeConfigs();
            options.termsOfUseVersion = Configs::termsOfUseVersion();
            world.SetDrawHook([&renderer](World& drawn) { GameScene::DrawFrame(drawn, renderer); });
            const GameSceneHandles scene = GameScene::Build(world, options);
            AutoplayBot& bot = world.CreateGameObject("Autoplay").AddComponent<AutoplayBot>();
            bot.playerInputs = scene.playerInputs;
            bot.nextButton = scene.hud.buttonNext->button;
            bot.winsToPlay = WINS;
            bool done = false;
            bot.quit = [&done] { done = true; };
            std::ostringstream lines;
            bot.output = &lines;
            for (frames = 0; !done && frames < MAX_FRAMES; ++frames) {
                world.Frame(FRAME);
            }
            if (!done) {
                state.SkipWithError("the built-in player did not win four pictures");
            }
        }
        peakMiB = static_cast<double>(HeapCounter::Peak() - before) / MIB;
    }
    state.counters["game_heap_peak_MiB"] = peakMiB;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_HeapPlayingFourPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
