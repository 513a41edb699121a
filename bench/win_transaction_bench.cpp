// A win as the Game controller records it (Game::RecordWin), on the real preference store on disk:
// one group around the played-picture counter, the first finish (its list, unlocks and counters)
// and the resume point, so the win is one transaction whose disk sync runs on the store's helper
// thread. The same win on a store that lets only the records' own groups through (the counter's
// own synced write, then the first finish and the resume point each in a group) gives the figure
// the win's group saves. Each timed win is of the next picture not won before, started with Next
// outside the timing; median and worst of the timed wins on the calling thread are reported. When
// the catalogue is used up the store starts again from an empty folder (outside the timing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/configs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/game.hpp"
#include "platform/sqlite_preferences.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom {
namespace {

// The store with the win's own group left out: the groups opened inside it (a first finish, the
// resume point) still reach the store, each as its own transaction.
class WithoutOutermostGroup : public Preferences {
public:
    explicit WithoutOutermostGroup(Preferences& preferences) : store(preferences) {}

    int GetInt(const std::string& key, int defaultValue) const override {
        return store.GetInt(key, defaultValue);
    }
    float GetFloat(const std::string& key, float defaultValue) const override {
        return store.GetFloat(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return store.GetString(key, defaultValue);
    }
    bool HasKey(const std::string& key) const override { return store.HasKey(key); }
    bool SetInt(const std::string& key, int value) override { return store.SetInt(key, value); }
    bool SetFloat(const std::string& key, float value) override {
        return store.SetFloat(key, value);
    }
    bool SetString(const std::string& key, const std::string& value) override {
        return store.SetString(key, value);
    }
    void DeleteKey(const std::string& key) override { store.DeleteKey(key); }
    void BeginGroup() override {
        if (depth++ > 0) {
            store.BeginGroup();
        }
    }
    bool EndGroup() override {
        if (depth == 0) {
            return true;
        }
        return --depth == 0 || store.EndGroup();
    }

private:
    Preferences& store;
    int depth = 0;
};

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

    // Wins the picture being played and starts the next one not won before, starting a new
    // player when all are won; returns the seconds the win took.
    double WinNext() {
        if (game->RandomLevels()) {
            Close();
            Open();
        }
        const auto start = std::chrono::steady_clock::now();
        game->RecordWin();
        const auto end = std::chrono::steady_clock::now();
        game->Next();
        return std::chrono::duration<double>(end - start).count();
    }

private:
    void Open() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        disk = std::make_unique<SqlitePreferences>(folder);
        disk->SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
        if (!grouped) {
            ungrouped = std::make_unique<WithoutOutermostGroup>(*disk);
        }
        world = std::make_unique<World>();
        GameObject& object = world->CreateGameObject("Game");
        object.SetActive(false);
        game = &object.AddComponent<Game>();
        game->preferences = grouped ? static_cast<Preferences*>(disk.get()) : ungrouped.get();
        game->themeConfigs = &Configs::themeConfigs();
        game->sortedThemeConfigs = &Configs::SortedThemeConfigs();
        game->termsOfUseVersion = Configs::termsOfUseVersion();
        object.SetActive(true);
        // The first frame starts the first lesson.
        world->Frame(1.0f / 60.0f);
    }
    void Close() {
        world.reset();
        game = nullptr;
        ungrouped.reset();
        disk.reset();
    }

    bool grouped;
    std::filesystem::path folder;
    std::unique_ptr<SqlitePreferences> disk;
    std::unique_ptr<WithoutOutermostGroup> ungrouped;
    std::unique_ptr<World> world;
    Game* game = nullptr;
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
