// A win's writes to the real preference store on disk: the played-picture counter, the finished
// picture with its theme's list and counters, and the resume point, in the order the game makes
// them. Each iteration wins a picture not won before; when the catalogue is used up the store
// starts again from an empty folder (outside the timing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/configs.hpp"
#include "engine/events/event.hpp"
#include "platform/sqlite_preferences.hpp"
#include "progress/player_data.hpp"
#include "progress/resume_point.hpp"

namespace vistaloom {
namespace {

class StoreOnDisk {
public:
    StoreOnDisk()
        : folder(std::filesystem::temp_directory_path() /
                 ("vistaloom-store-bench-" + std::to_string(::getpid()))) {
        Open();
    }
    ~StoreOnDisk() {
        Close();
        std::filesystem::remove_all(folder);
    }

    // True when every picture of the catalogue is won.
    bool AllWon() const { return theme >= Configs::SortedThemeConfigs().size(); }

    // Makes the next picture's win (not when AllWon).
    void WinNext() {
        const ThemeConfig& config = Configs::SortedThemeConfigs()[theme];
        onWin.Announce();
        if (!player->IsThemeUnlocked(config.themeName)) {
            player->AddUnlockedTheme(config.themeName);
        }
        player->AddFinishedLevel(config.themeName, picture, 42.0f, 20, 90);
        resume->StoreAfterWin(static_cast<int>(theme), picture);
        if (++picture >= static_cast<int>(config.pictures.size())) {
            picture = 0;
            ++theme;
        }
    }

    void Restart() {
        Close();
        Open();
    }

private:
    void Open() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store = std::make_unique<SqlitePreferences>(folder);
        player = std::make_unique<PlayerData>(*store, Configs::themeConfigs(),
                                              Configs::termsOfUseVersion());
        player->Init(onWin);
        resume = std::make_unique<ResumePoint>(*store);
        resume->Load(Configs::SortedThemeConfigs());
        theme = 0;
        picture = 0;
    }
    void Close() {
        resume.reset();
        player.reset();
        onWin.Clear();
        store.reset();
    }

    std::filesystem::path folder;
    Event<> onWin;
    std::unique_ptr<SqlitePreferences> store;
    std::unique_ptr<PlayerData> player;
    std::unique_ptr<ResumePoint> resume;
    std::size_t theme = 0;
    int picture = 0;
};

void BM_WinWritesToStoreOnDisk(benchmark::State& state) {
    StoreOnDisk store;
    double worst = 0;
    for (auto _ : state) {
        if (store.AllWon()) {
            store.Restart();
        }
        const auto start = std::chrono::steady_clock::now();
        store.WinNext();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000.0;
}
BENCHMARK(BM_WinWritesToStoreOnDisk)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
