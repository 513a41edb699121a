// The game in a web page: waits for the saved folder to come out of IndexedDB, then builds the
// scene on the page's canvas and hands the frames to the browser. `?autoplay=N` on the address
// lets the built-in player solve N pictures, as --autoplay does on the desktop (and
// Module._vistaloom_autoplay(N) from wherever the game is).
#include <emscripten/emscripten.h>

#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads.hpp"
#include "app/autoplay_setup.hpp"
#include "app/game_scene.hpp"
#include "app/run_setup.hpp"
#include "app/scene_art.hpp"
#include "app/scene_session.hpp"
#include "app/web/page_report.hpp"
#include "app/web/web_service_pump.hpp"
#include "app/web/web_services.hpp"
#include "content/app_settings.hpp"
#include "content/configs.hpp"
#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/events/event.hpp"
#include "engine/host/web/web_host.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "platform/desktop_review_service.hpp"
#include "platform/house_ad_network.hpp"
#include "platform/overlay_toast.hpp"
#include "platform/paths.hpp"
#include "platform/saving_preferences.hpp"
#include "platform/sqlite_preferences.hpp"
#include "platform/web/indexed_db_folder.hpp"
#include "progress/resume_point.hpp"
#include "services/internet_checker.hpp"

namespace vistaloom {
namespace {

constexpr const char* SAVED_FOLDER = "/vistaloom";
constexpr const char* ASSETS_FOLDER = "/assets";
constexpr const char* CANVAS = "#canvas";

// clang-format off
EM_JS(int, AutoplayWinsFromAddress, (), {
    const wins = parseInt(new URLSearchParams(location.search).get("autoplay") || "0", 10);
    return wins > 0 ? wins : 0;
});

EM_JS(void, ShowStartFailure, (const char* message), {
    if (Module.showFailure) Module.showFailure("Vistaloom cannot start: " + UTF8ToString(message));
});

// The page fetches the content parts after the game's first frame; a returning player's first
// picture may be in one of them, so the game asks for them at once and waits.
EM_JS(void, FetchContentNow, (), {
    Module.fetchContentNow();
});

// False once every part has come, or fetching them has failed.
EM_JS(int, ContentStillComing, (), {
    return Module.contentComplete || Module.contentFailed ? 0 : 1;
});

// False once every part has come: a part whose download failed is fetched again when the
// browser is back online.
EM_JS(int, ContentIncomplete, (), {
    return Module.contentComplete ? 0 : 1;
});

// The page's own address, without its query: the browser shows the game the Date header of its
// own site's answers only.
EM_JS(void, ReadOwnSiteAddress, (char* buffer, int size), {
    stringToUTF8(location.origin + location.pathname, buffer, size);
});

EM_JS(void, ShowContentWait, (int waiting), {
    Module.showContentWait(waiting !== 0);
});

// Back past the game's own history entry, to the page before it. The game on its own (a tab
// opened on it, or installed to the home screen) has none: the window closes if the browser lets
// it, and otherwise the page says the game is over and offers to play again.
EM_JS(void, LeavePage, (), {
    const alone = history.length <= 2 ||
        matchMedia("(display-mode: standalone), (display-mode: fullscreen)").matches;
    const close = function() {
        window.close();
        setTimeout(function() { if (!window.closed) Module.showQuitScreen(); }, 200);
    };
    if (alone) { close(); return; }
    history.go(-2);
    // Still here: there was nothing to go back to.
    setTimeout(close, 1000);
});

EM_JS(void, AnnounceAutoplayDone, (), {
    Module.autoplayDone = true;
});

// The built-in player's screenshots, as PNG bytes by file name, for the page's tests.
EM_JS(void, KeepScreenshot, (const char* name, const unsigned char* png, int size), {
    Module.screenshots = Module.screenshots || {};
    Module.screenshots[UTF8ToString(name)] = HEAPU8.slice(png, png + size);
});
// clang-format on

// Everything the page's run holds, for as long as the page is open.
class WebGame {
public:
    WebGame()
        : paths(Paths::UnderRoot(SAVED_FOLDER)),
          store(paths.DataFolder()),
          preferences(store, &IndexedDbFolder::Save),
          services(ServiceSettings(paths)),
          host(CANVAS, SceneArt::BACKGROUND),
          session([this](World& world) { BuildScene(world); }) {
        host.SetDrawFunction(&GameScene::DrawFrame);
        host.onPauseChanged = [this](bool paused) { pauseChanged.Announce(paused); };
        pauseChanged.Add([](bool paused) {
            if (InternetChecker* checker = InternetChecker::Instance) {
                checker->OnApplicationPause(paused);
            }
            if (Ads* ads = Ads::Instance) {
                ads->OnApplicationPause(paused);
            }
        });

        PlatformServices& platform = sceneOptions.platform;
        platform.preferences = &preferences;
        platform.paths = &paths;
        services.FillIn(platform);
        platform.pauseChanged = &pauseChanged;
        std::array<char, 2048> ownSite{};
        ReadOwnSiteAddress(ownSite.data(), static_cast<int>(ownSite.size()));
        platform.ownSiteAddress = ownSite.data();
        platform.contentStillComing = [] { return ContentIncomplete() != 0; };
        platform.showContentWait = [](bool waiting) { ShowContentWait(waiting ? 1 : 0); };
        // The store's review prompt: the desktop's, which opens the store page in a new tab.
        platform.openReview = [this](World& world) -> ReviewService& {
            DesktopReviewSettings review;
            review.browser = sceneOptions.platform.browser;
            review.storePageAddress = AppSettings::Current().storePageAddress;
            return DesktopReviewService::Create(world, review);
        };
        platform.openAdNetwork = [this](World& world) -> AdNetwork& {
            sceneAdverts = &OpenHouseAds(world);
            return *sceneAdverts;
        };
        // A page cannot close its own tab: the quit dialog's yes goes back to the page before.
        platform.quit = [] { LeavePage(); };
        sceneOptions.termsOfUseVersion = Configs::termsOfUseVersion();
        sceneOptions.clickSound = LoadClickSound();
        sceneOptions.music = LoadMusic();
        sceneOptions.reloadScene = [this] { session.RequestReload(); };
        autoplayWins = AutoplayWinsFromAddress();
    }

    void Start() {
        host.Run([this]() -> World& { return session.ForNextFrame(); });
    }

    // The picture file the first scene opens on, when it is not among the page's files yet.
    std::optional<std::filesystem::path> MissingFirstPicture() {
        const std::vector<ThemeConfig>& themes = Configs::SortedThemeConfigs();
        ResumePoint point(preferences);
        point.Load(themes);
        int themeId = 0;
        int pictureId = 0;
        if (!point.LikelyStart(themes, themeId, pictureId)) {
            return std::nullopt;
        }
        const std::filesystem::path file = std::filesystem::path(ASSETS_FOLDER) /
                                           themes[themeId].pictures[pictureId].template_.image;
        return std::filesystem::exists(file) ? std::nullopt : std::optional(file);
    }

    // The built-in player, from wherever the player is in the scene on screen, for `wins` wins.
    void StartAutoplay(World& world, int wins) {
        AutoplayBot& bot = AddAutoplayBot(world, sceneHandles, sceneAdverts);
        bot.winsToPlay = wins;
        bot.quit = [] { AnnounceAutoplayDone(); };
        bot.screenshot = [this](const std::string& name) {
            const std::vector<std::uint8_t> png = EncodePng(host.GetRenderer().CaptureFrame());
            KeepScreenshot(name.c_str(), png.data(), static_cast<int>(png.size()));
        };
    }

private:
    static WebServiceSettings ServiceSettings(const Paths& paths) {
        WebServiceSettings settings;
        settings.dataFolder = paths.DataFolder();
        settings.analyticsEndpoint = AppSettings::Current().analyticsEndpoint;
        settings.remoteConfigAddress = AppSettings::Current().remoteConfigAddress;
        settings.appVersion = Configs::appVersion();
        return settings;
    }

    void BuildScene(World& world) {
        services.Install();
        Resources::SetRoot(ASSETS_FOLDER);
        host.SyncSize();
        sceneOptions.themeConfigs = &Configs::themeConfigs();
        sceneOptions.sortedThemeConfigs = &Configs::SortedThemeConfigs();
        world.CreateGameObject("Services").AddComponent<WebServicePump>().services = &services;
        const GameSceneHandles scene = GameScene::Build(world, sceneOptions);
        services.SetSceneToast(scene.toast);
        PageReport& report = world.CreateGameObject("Page report").AddComponent<PageReport>();
        report.game = scene.game;
        report.playerInputs = scene.playerInputs;
        report.popups = scene.popups.manager;
        report.myPictures = scene.myPictures.pictures;
        report.galleryButton = scene.hud.galleryButton;
        report.shelf = scene.myPictures.shelf;
        if (scene.gallery.scroll != nullptr) {
            report.galleryList = &RectTransform::Of(scene.gallery.scroll->GetGameObject());
        }
        sceneHandles = scene;
        if (autoplayWins > 0) {
            StartAutoplay(world, autoplayWins);
        }
    }

    Paths paths;
    SqlitePreferences store;
    SavingPreferences preferences;
    WebServices services;
    WebHost host;
    Event<bool> pauseChanged;
    GameSceneOptions sceneOptions;
    SceneSession session;
    // The house ad network of the scene being built, for the built-in player.
    HouseAdNetwork* sceneAdverts = nullptr;
    // The scene on screen, for a built-in player started later.
    GameSceneHandles sceneHandles;
    int autoplayWins = 0;
};

// The page's run ends with the page: the game lives until then.
WebGame* pageGame = nullptr;

void ShowFailure(const std::exception& error) {
    LogError("vistaloom cannot start: ", error.what());
    ShowStartFailure(error.what());
}

void StartWhenFirstPictureIsHere(void*) {
    if (pageGame->MissingFirstPicture() && ContentStillComing() != 0) {
        emscripten_async_call(&StartWhenFirstPictureIsHere, nullptr, 50);
        return;
    }
    try {
        pageGame->Start();
    } catch (const std::exception& error) {
        ShowFailure(error);
    }
}

void StartWhenStoreIsLoaded(void*) {
    if (!IndexedDbFolder::IsLoaded()) {
        emscripten_async_call(&StartWhenStoreIsLoaded, nullptr, 10);
        return;
    }
    try {
        Resources::SetRoot(ASSETS_FOLDER);
        pageGame = new WebGame();
        if (const std::optional<std::filesystem::path> missing = pageGame->MissingFirstPicture()) {
            Log("the first picture, ", missing->string(), ", is in content still to come");
            FetchContentNow();
        }
    } catch (const std::exception& error) {
        ShowFailure(error);
        return;
    }
    StartWhenFirstPictureIsHere(nullptr);
}

}  // namespace
}  // namespace vistaloom

// Module._vistaloom_autoplay(N) starts the built-in player where the game is, as ?autoplay=N does
// at the start: the page's tests hand a picture to the game as a player would, then let it solve.
extern "C" EMSCRIPTEN_KEEPALIVE void vistaloom_autoplay(int wins) {
    vistaloom::World* world = vistaloom::World::Current();
    if (vistaloom::pageGame != nullptr && world != nullptr && wins > 0) {
        vistaloom::pageGame->StartAutoplay(*world, wins);
    }
}

int main() {
    vistaloom::IndexedDbFolder::Mount(vistaloom::SAVED_FOLDER);
    vistaloom::StartWhenStoreIsLoaded(nullptr);
    return 0;
}
