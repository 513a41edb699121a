#include "app/run_game.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "ads/ads.hpp"
#include "app/autoplay_setup.hpp"
#include "app/desktop_options.hpp"
#include "app/desktop_services.hpp"
#include "app/game_scene.hpp"
#include "app/large_block_release.hpp"
#include "app/run_setup.hpp"
#include "app/scene_art.hpp"
#include "app/scene_session.hpp"
#include "app/service_pump.hpp"
#include "content/app_settings.hpp"
#include "content/configs.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/texture_loader.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/events/event.hpp"
#include "engine/host/error_box.hpp"
#include "engine/host/sdl_host.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/world.hpp"
#include "hud/game_ui.hpp"
#include "mypictures/my_pictures.hpp"
#include "platform/desktop_review_service.hpp"
#include "platform/house_ad_network.hpp"
#include "platform/overlay_toast.hpp"
#include "platform/paths.hpp"
#include "platform/platform_services.hpp"
#include "platform/sqlite_preferences.hpp"
#include "platform/toast.hpp"
#include "progress/resume_point.hpp"
#include "services/internet_checker.hpp"

namespace vistaloom {
namespace {

// Told on screen once per run when the data folder takes no files.
constexpr const char* PROGRESS_NOT_KEPT_MESSAGE =
    "Your progress can't be saved on this device: this game's progress will not be kept";

// Adds the built-in player to a freshly built scene, playing through its house adverts.
void AddAutoplay(World& world, const GameSceneHandles& scene, const DesktopOptions& options,
                 const PlatformServices& platform, const HouseAdNetwork* adverts, SdlHost& host) {
    AutoplayBot& bot = AddAutoplayBot(world, scene, adverts);
    bot.winsToPlay = options.autoplay;
    bot.quit = platform.quit;
    if (!options.screenshotDir.empty()) {
        const std::filesystem::path folder = options.screenshotDir;
        std::filesystem::create_directories(folder);
        bot.screenshot = [folder, &host](const std::string& name) {
            WritePng(folder / name, host.GetRenderer().CaptureFrame());
        };
    }
}

// Starts decoding the picture the launch will most likely open with, so it is ready when the
// window and its GL context, which take longest, are.
void PrefetchFirstPicture(Preferences& preferences) {
    const std::vector<ThemeConfig>& themes = Configs::SortedThemeConfigs();
    ResumePoint point(preferences);
    point.Load(themes);
    int themeId = 0;
    int pictureId = 0;
    if (point.LikelyStart(themes, themeId, pictureId)) {
        TextureLoader::Prefetch(themes[themeId].pictures[pictureId].template_.image);
    }
}

struct Sounds {
    std::shared_ptr<const AudioClip> click;
    std::vector<std::shared_ptr<const AudioClip>> music;
};

// Read on a helper thread while the window and its GL context come up.
Sounds ReadSounds() {
    return {LoadClickSound(), LoadMusic()};
}

// Runs the game with parsed options until it quits; returns the exit code.
int Play(const std::string& program, const DesktopOptions& options) {
    ReturnLargeBlocksWhenFreed();
    try {
        const Paths paths =
            options.dataDir.empty() ? Paths::FromEnvironment() : Paths::UnderRoot(options.dataDir);
        if (!SetLogFile(paths.LogFile().string())) {
            LogWarning("cannot open the log file ", paths.LogFile().string());
        }
        // The preference store keeps what it cannot write in memory, so the run plays on; the
        // player is told once that it will be lost.
        const std::optional<std::string> storageProblem = paths.DataFolderProblem();
        if (storageProblem) {
            LogError("The data folder ", paths.DataFolder().string(), " ", *storageProblem,
                     ": this run's progress will not be kept");
        }
        bool toldStorageProblem = false;
        SqlitePreferences preferences(paths.DataFolder());
        DesktopServiceSettings serviceSettings;
        serviceSettings.dataFolder = paths.DataFolder();
        serviceSettings.analyticsEndpoint = AppSettings::Current().analyticsEndpoint;
        serviceSettings.remoteConfigAddress = AppSettings::Current().remoteConfigAddress;
        serviceSettings.appVersion = Configs::appVersion();
        serviceSettings.picturesFolder = paths.PicturesFolder();
        // Headless runs have nothing to show a shared picture or a file chooser on.
        serviceSettings.canShowPictures = !options.headless;
        serviceSettings.holdWebClient = true;
        DesktopServices services(serviceSettings);

        WindowOptions window;
        window.size = options.windowSize;
        window.headless = options.headless;
        window.clearColor = SceneArt::BACKGROUND;
        if (options.headless) {
            // A headless run never plays on the speakers.
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        PrefetchFirstPicture(preferences);
        std::future<Sounds> sounds = std::async(std::launch::async, ReadSounds);
        SdlHost host(window);
        // Not started before the window: two library loads take turns, and the launch frame
        // waits for the GL driver's.
        const std::future<void> audioPrepared = std::async(std::launch::async, &Audio::Prepare);
        host.SetDrawFunction(&GameScene::DrawFrame);
        Event<bool> pauseChanged;
        host.onPauseChanged = [&pauseChanged](bool paused) { pauseChanged.Announce(paused); };

        GameSceneOptions sceneOptions;
        // The desktop platform: SQLite preferences, the desktop's web services, the window's
        // close and minimise, and our own house adverts. The sound output is the engine's own
        // (SDL's dummy driver when headless); toasts are drawn by the scene.
        PlatformServices& platform = sceneOptions.platform;
        platform.preferences = &preferences;
        platform.paths = &paths;
        services.FillIn(platform);
        platform.quit = [&host] { host.RequestQuit(); };
        platform.pauseChanged = &pauseChanged;
        HouseAdNetwork* sceneAdverts = nullptr;
        platform.openAdNetwork = [&sceneAdverts](World& world) -> AdNetwork& {
            sceneAdverts = &OpenHouseAds(world);
            return *sceneAdverts;
        };
        platform.openReview = [&platform](World& world) -> ReviewService& {
            DesktopReviewSettings review;
            review.browser = platform.browser;
            review.storePageAddress = AppSettings::Current().storePageAddress;
            return DesktopReviewService::Create(world, review);
        };
        sceneOptions.termsOfUseVersion = Configs::termsOfUseVersion();
        Sounds read = sounds.get();
        sceneOptions.clickSound = std::move(read.click);
        sceneOptions.music = std::move(read.music);
        pauseChanged.Add([](bool paused) {
            if (InternetChecker* checker = InternetChecker::Instance) {
                checker->OnApplicationPause(paused);
            }
            if (Ads* ads = Ads::Instance) {
                ads->OnApplicationPause(paused);
            }
        });
        MyPictures* importInto = nullptr;
        SceneSession session([&](World& world) {
            // The last world's end reset the process-wide services: this scene installs them.
            services.Install();
            if (!options.assetsDir.empty()) {
                Resources::SetRoot(options.assetsDir);
            }
            host.SyncSize();
            // Read for each scene: a closing world drops the catalogue it was given.
            sceneOptions.themeConfigs = &Configs::themeConfigs();
            sceneOptions.sortedThemeConfigs = &Configs::SortedThemeConfigs();
            world.CreateGameObject("Services").AddComponent<ServicePump>().services = &services;
            const GameSceneHandles scene = GameScene::Build(world, sceneOptions);
            services.SetSceneToast(scene.toast);
            if (storageProblem && !toldStorageProblem && scene.hud.gameUi->toast != nullptr) {
                toldStorageProblem = true;
                scene.hud.gameUi->toast->Show(PROGRESS_NOT_KEPT_MESSAGE);
            }
            importInto = scene.myPictures.pictures;
            if (options.autoplay > 0) {
                AddAutoplay(world, scene, options, platform, sceneAdverts, host);
            }
        });
        sceneOptions.reloadScene = [&session] { session.RequestReload(); };

        long framesBegun = 0;
        const long frames = host.Run(
            [&]() -> World& {
                World& world = session.ForNextFrame();
                // Once the first frame is on screen: libcurl, loaded alongside it, held it up. The
                // file to import comes then, once, as a file dropped on the shown game does.
                if (++framesBegun == 2) {
                    services.ReleaseWebClient();
                    if (!options.importFile.empty() && importInto != nullptr) {
                        importInto->QueueImport(options.importFile, options.importDifficulty);
                    }
                }
                return world;
            },
            options.frames);
        if (!options.captureFile.empty()) {
            WritePng(options.captureFile, host.GetRenderer().CaptureFrame());
        }
        Log("quit after ", frames, " frames");
    } catch (const std::exception& error) {
        // Into the log file too: a player's report then says why the game did not start.
        LogError(program, ": ", error.what());
        if (!options.headless) {
            ShowErrorBox("Vistaloom cannot start", error.what());
        }
        return 1;
    }
    return 0;
}

}  // namespace

int RunGame(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "vistaloom";
    DesktopOptions options;
    try {
        options = DesktopOptions::Parse(argc, argv);
    } catch (const OptionsError& error) {
        std::cerr << program << ": " << error.what() << "\n" << DesktopOptions::Usage(program);
        return 2;
    }
    if (options.help) {
        std::cout << DesktopOptions::Usage(program);
        return 0;
    }
    if (!options.assetsDir.empty()) {
        Resources::SetRoot(options.assetsDir);
    }

    // A demo player must not write over the player's own progress: without a data folder it
    // plays on a fresh profile that is removed afterwards.
    std::filesystem::path scratchProfile;
    if (options.autoplay > 0 && options.dataDir.empty()) {
        scratchProfile = std::filesystem::temp_directory_path() /
                         ("vistaloom-autoplay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(scratchProfile);
        options.dataDir = scratchProfile.string();
    }
    const int code = Play(program, options);
    if (!scratchProfile.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratchProfile, ignored);
    }
    return code;
}

}  // namespace vistaloom
