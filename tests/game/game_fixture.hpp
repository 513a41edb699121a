// A Game controller in a stepped world with recording stand-ins for its screens, popups and ads,
// an in-memory preference store and a small catalogue whose pictures are a tiny generated PNG.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics_wrapper.hpp"
#include "engine/assets/resources.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/world.hpp"
#include "game/game.hpp"
#include "game/game_ads.hpp"
#include "game/game_popups.hpp"
#include "game/game_screen.hpp"
#include "game/menu_screen.hpp"
#include "platform/fake_analytics_client.hpp"
#include "platform/memory_preferences.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/rays_animation.hpp"
#include "puzzle/win_animation.hpp"

namespace vistaloom::testing {

// Records what the controller asks of the game screen; `inits` keeps the finishedArtwork value of
// each Init call in order, so its size is also the number of calls.
struct FakeGameScreen : GameScreen {
    bool shown = false;
    bool tutorial = false;
    bool winPanelHidden = false;
    std::vector<bool> inits;
    void Init(bool finishedArtwork) override { inits.push_back(finishedArtwork); }
    void SetTutorial(bool on) override { tutorial = on; }
    void HideWinPanel() override { winPanelHidden = true; }
    void SetShown(bool value) override { shown = value; }
};

struct FakeMenuScreen : MenuScreen {
    // Starts as shown, unlike the game screen, so a call that hides the menu leaves a trace.
    bool shown = true;
    void SetShown(bool value) override { shown = value; }
};

struct FakePopups : GamePopups {
    int inits = 0;
    std::vector<float> termsOpened;
    void Init() override { ++inits; }
    void OpenTermsOfUse(float visibility) override { termsOpened.push_back(visibility); }
};

struct FakeAds : GameAds {
    int inits = 0;
    // The answer ShowInterstitial gives; the placement is recorded whether it is true or false.
    bool fill = false;
    std::vector<std::string> asked;
    void Initialize() override { ++inits; }
    bool ShowInterstitial(const std::string& placement) override {
        asked.push_back(placement);
        return fill;
    }
};

// One theme of a test catalogue, written as a brace list in field order; a name alone gives a
// single picture and no unlock condition.
struct ThemeEntry {
    std::string name;
    int order = 0;
    int pictures = 1;
    EThemeUnlockType unlock = EThemeUnlockType::None;
};

// The order of use is to fill the store and the catalogue, call Launch, then act on `game` and
// step frames. The store, the catalogue and the fakes belong to the fixture and outlive each
// world, so a second Launch acts like an app restart with the saved data, while the fakes keep
// what they recorded earlier.
class GameFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        previousRoot = Resources::Root();
        // The process id keeps test processes that run side by side out of each other's folder,
        // which TearDown deletes whole.
        folder = std::filesystem::temp_directory_path() /
                 ("vistaloom_game_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        WritePng(folder / "picture.png", Image(8, 8, {200, 120, 60, 255}));
        InstallServices();
    }

    // The process-wide services a launch uses; the end of a world resets them.
    virtual void InstallServices() {
        Resources::SetRoot(folder);
        AnalyticsWrapper::Init(&analytics, 1012);
    }

    void TearDown() override {
        // The world goes first, while the store, the fakes and the image folder it uses still
        // exist. The analytics client is a member, so the global wrapper has to let go of it
        // before the fixture is destroyed.
        world.reset();
        AnalyticsWrapper::Init(nullptr, 0);
        Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    // The catalogue, given in load order; ids follow `order`.
    void Catalogue(const std::vector<ThemeEntry>& entries) {
        // Rewrites in place the two vectors that a launched controller points to, so a catalogue
        // is set before Launch.
        themes.clear();
        for (const ThemeEntry& entry : entries) {
            ThemeConfig theme;
            theme.themeName = entry.name;
            theme.order = entry.order;
            theme.themeUnlockType = entry.unlock;
            for (int i = 0; i < entry.pictures; ++i) {
                PictureTemplate picture;
                // Theme name and index, as in Last0, the form that shows up in event names.
                picture.name = entry.name + std::to_string(i);
                picture.image = "picture.png";
                picture.spriteSize = {2.0f, 2.0f};
                picture.boxSize = {2.0f, 2.0f};
                picture.seed = 7 + i;
                theme.pictures.emplace_back(picture, "picture.png");
            }
            themes.push_back(theme);
        }
        sorted = themes;
        // A stable sort keeps the load order of themes that compare equal, so ids stay
        // predictable. Load orders 9, 0 and 5 get the ids 2, 0 and 1.
        std::stable_sort(
            sorted.begin(), sorted.end(),
            [](const ThemeConfig& a, const ThemeConfig& b) { return a.CompareTo(b) < 0; });
    }

    // Stores finished pictures per theme name, as an earlier run would have.
    void StoreFinished(const std::vector<std::pair<std::string, std::vector<int>>>& finished) {
        // The list of unlocked themes is built from this call alone, so all themes go into one
        // call. A theme with an empty level list is still listed as unlocked.
        std::vector<std::string> names;
        for (const auto& [name, levels] : finished) {
            names.push_back(name);
            PreferenceCodec::StoreIntArray(*store, PreferenceKeys::UnlockedLevels(name), levels);
        }
        PreferenceCodec::StoreTextArray(*store, PreferenceKeys::UNLOCKED_THEMES, names);
    }

    void StoreResumePoint(int themeId, int pictureId) {
        store->SetInt(Game::THEME_KEY, themeId);
        store->SetInt(Game::PICTURE_KEY, pictureId);
    }

    // Forgets everything stored (the world goes first: it holds the store).
    void ClearStore() {
        // From here `game` and the other scene pointers are invalid until the next Launch.
        world.reset();
        store = std::make_unique<MemoryPreferences>();
    }

    void AcceptTerms() { store->SetInt(PreferenceKeys::TERMS_OF_SERVICE, 1); }

    // Builds the scene objects the controller drives, creates it and runs the first frame.
    void Launch() {
        // Ends the old world before the next one is made; as that resets the services, they are
        // installed again below.
        world.reset();
        world = std::make_unique<World>();
        InstallServices();
        GameObject& gameObject = world->CreateGameObject("Game");
        // The object stays inactive until its pointers are set, so the controller does not start
        // up on half-filled fields; activating it and running a frame at the end then start it.
        gameObject.SetActive(false);
        game = &gameObject.AddComponent<Game>();

        GameObject& inputsObject = world->CreateGameObject("Rotation Controller");
        inputs = &inputsObject.AddComponent<PlayerInputs>();
        inputs->instantRotate = &world->CreateGameObject("Target").GetTransform();
        winPanel = &world->CreateGameObject("Win Panel");
        inputs->winAnimation = &winPanel->AddComponent<WinAnimation>();
        winPanel->SetActive(false);
        rays = &world->CreateGameObject("Rays").AddComponent<RaysAnimation>();

        game->menuUi = &menu;
        game->gameUi = &screen;
        game->playerInputs = inputs;
        game->popupManager = &popups;
        game->ads = &ads;
        game->rays = rays;
        game->preferences = store.get();
        game->themeConfigs = &themes;
        game->sortedThemeConfigs = &sorted;
        game->winListeners = winListeners;
        gameObject.SetActive(true);
        world->Frame(FRAME);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world->Frame(FRAME);
        }
    }

    // The puzzle announces a win of the current picture.
    void Win() { PlayerInputs::OnWin.Announce(); }

    bool EventSent(const std::string& name) const {
        const auto names = analytics.EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::filesystem::path folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<MemoryPreferences> store = std::make_unique<MemoryPreferences>();
    FakeAnalyticsClient analytics;
    std::vector<ThemeConfig> themes;
    std::vector<ThemeConfig> sorted;
    FakeGameScreen screen;
    FakeMenuScreen menu;
    FakePopups popups;
    FakeAds ads;
    std::unique_ptr<World> world;
    // The world owns the objects behind these pointers, and each Launch replaces them.
    Game* game = nullptr;
    PlayerInputs* inputs = nullptr;
    GameObject* winPanel = nullptr;
    RaysAnimation* rays = nullptr;
    // Handed to the controller as the scene's win listeners at the next Launch.
    std::vector<std::function<void()>> winListeners;
};

}  // namespace vistaloom::testing
