// A win's writes as the Game controller makes them, on the real preference store on disk: one
// group around the played-picture counter, the first finish (its list, unlocks and counters) and
// the resume point, so the win is one transaction whose disk sync runs on the store's helper
// thread. The same writes with a transaction per record (the counter's own synced write, then the
// first finish and the resume point each in a group) give the figure the win's group saves. Median
// and worst of the timed wins on the calling thread are reported; when the catalogue is used up the
// store starts again from an empty folder (outside the timing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/configs.hpp"
#include "engine/events/event.hpp"
#include "platform/sqlite_preferences.hpp"
#include "progress/player_data.hpp"
#include "progress/resume_point.hpp"

namespace vistaloom {
namespace {

class WinningPlayer {
public:
    explicit WinningPlayer(bool inOneGroup)
        : grouped(inOneGroup),
          folder(std::filesystem::temp_directory_path() /
                 ("vistaloom-win-bench-" + std::to_string(::getpid()))) {
        Open();
    }
    ~WinningPlayer() {
        Close();
        std::filesystem::remove_all(folder);
    }

    // Wins the next picture not won before, starting a new player when all are won; returns the
    // seconds the win's writes took.
    double WinNext() {
        if (theme >= Configs::SortedThemeConfigs().size()) {
            Close();
            Open();
        }
        const ThemeConfig& config = Configs::SortedThemeConfigs()[theme];
        const auto start = std::chrono::steady_clock::now();
        if (grouped) {
            store->BeginGroup();
        }
        onWin.Announce();
        player->AddFinishedLevel(config.themeName, picture, 42.0f, 20, 90);
        resume->StoreAfterWin(static_cast<int>(theme), picture);
        if (grouped) {
            store->EndGroup();
        }
        const auto end = std::chrono::steady_clock::now();
        if (++picture >= static_cast<int>(config.pictures.size())) {
            picture = 0;
            ++theme;
        }
        return std::chrono::duration<double>(end - start).count();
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

    bool grouped;
    std::filesystem::path folder;
    Event<> onWin;
    std::unique_ptr<SqlitePreferences> store;
    std::unique_ptr<PlayerData> player;
    std::unique_ptr<ResumePoint> resume;
    std::size_t theme = 0;
    int picture = 0;
};

void RunWins(benchmark::State& state, bool grouped) {
    WinningPlayer player(grouped);
    std::vector<double> samples;
    for (auto _ : state) {
        const double seconds = player.WinNext();
        samples.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    if (samples.empty()) {
        return;
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2] * 1000.0;
    state.counters["worst_ms"] = samples.back() * 1000.0;
}

void BM_WinInOneTransaction(benchmark::State& state) {
    RunWins(state, true);
}
BENCHMARK(BM_WinInOneTransaction)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WinWithATransactionPerRecord(benchmark::State& state) {
    RunWins(state, false);
}
BENCHMARK(BM_WinWithATransactionPerRecord)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
