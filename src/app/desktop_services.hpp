// The desktop's outside services for one run of the game: the web client, the analytics log (and
// its delivery when an endpoint is set), the remote tuning client, the share sheet, the
// photo gallery and the image chooser, installed as the game's (PlatformInstallation) for as long
// as this object lives. It outlives every scene a run builds (R rebuilds the scene), so web
// completions go through a queue of its own, run by Update each frame.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/platform_installation.hpp"
#include "engine/core/main_thread_queue.hpp"
#include "platform/platform_services.hpp"

namespace vistaloom {

class CurlHttpClient;
class DesktopGallerySaver;
class DesktopImagePicker;
class DesktopShareSheet;
class HttpRemoteConfigClient;
class JsonlAnalyticsClient;
class SdlBrowser;
class Toast;

struct DesktopServiceSettings {
    // Where analytics.jsonl is kept (must exist).
    std::filesystem::path dataFolder;
    // POST address of analytics batches; empty keeps events in the log only.
    std::string analyticsEndpoint;
    // GET address of the remote tuning document; empty turns remote tuning off.
    std::string remoteConfigAddress;
    // Sent with every analytics event as "app_version".
    int appVersion = 0;
    // Where the gallery's albums go.
    std::filesystem::path picturesFolder;
    // False where nothing can be shown (no display): shares then fail, and there is no image
    // chooser.
    bool canShowPictures = true;
    // Web requests wait, unsent, until ReleaseWebClient (see CurlHttpClientSettings::held).
    bool holdWebClient = false;
};

class DesktopServices {
public:
    // Opens the services and makes them the game's analytics and remote tuning clients.
    explicit DesktopServices(const DesktopServiceSettings& settings);
    // Uninstalls the clients, then stops every transfer still running.
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Runs finished web requests' completions, sends analytics batches that are due and answers
    // finished shares and saves. Main
    // thread, once per frame.
    void Update();

    // Lets a held web client send its requests.
    void ReleaseWebClient();

    // Where the image chooser says it cannot open: the toast of the scene being built.
    void SetSceneToast(Toast* toast);

    // Installs the services again, for a scene built after a world's end reset them.
    void Install() { installation->Apply(); }

    // Puts this platform's web, analytics, remote tuning, browser, share sheet, gallery and image
    // chooser into `platform`.
    void FillIn(PlatformServices& platform);

    // The analytics log.
    JsonlAnalyticsClient& Analytics() { return *analytics; }
    // The remote tuning client, or null when remote tuning is off.
    HttpRemoteConfigClient* RemoteConfig() { return remoteConfig.get(); }

private:
    // Declared first, so it goes last: the web client posts its cancellations into it.
    MainThreadQueue queue;
    std::unique_ptr<CurlHttpClient> http;
    std::unique_ptr<JsonlAnalyticsClient> analytics;
    std::unique_ptr<HttpRemoteConfigClient> remoteConfig;
    std::unique_ptr<SdlBrowser> browser;
    std::unique_ptr<DesktopShareSheet> shareSheet;
    std::unique_ptr<DesktopGallerySaver> gallerySaver;
    std::unique_ptr<DesktopImagePicker> imagePicker;
    // Declared last, so the game lets go of the clients before they close.
    std::unique_ptr<PlatformInstallation> installation;
};

}  // namespace vistaloom
