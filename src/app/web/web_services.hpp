// The browser's outside services for the page's run of the game: fetch for the web, the analytics
// log in the saved folder (delivered when an endpoint is set), remote tuning, and new tabs for
// links, the share sheet (Web Share, else a download), the gallery (a download), the image
// picker (the browser's file picker) and, where the browser has it, the vibration call. Installed
// as the game's (PlatformInstallation) for as long as this object lives.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/platform_installation.hpp"
#include "engine/core/main_thread_queue.hpp"
#include "platform/platform_services.hpp"

namespace vistaloom {

class FetchHttpClient;
class HttpRemoteConfigClient;
class JsonlAnalyticsClient;
class PageFiles;
class WebBrowser;
class WebGallerySaver;
class WebImagePicker;
class Toast;
class WebShareSheet;
class WebVibrator;

struct WebServiceSettings {
    std::filesystem::path dataFolder;
    std::string analyticsEndpoint;
    std::string remoteConfigAddress;
    int appVersion = 0;
};

class WebServices {
public:
    explicit WebServices(const WebServiceSettings& settings);
    ~WebServices();
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    // Runs finished requests' completions and sends analytics batches that are due; once per
    // frame.
    void Update();
    // Where the image picker says a file was refused: the toast of the scene being built.
    void SetSceneToast(Toast* toast);
    // Installs the services again, for a scene built after a world's end reset them.
    void Install() { installation->Apply(); }
    // Puts this platform's web, analytics, remote tuning, browser, share sheet, gallery, image
    // picker and vibrator (if any) into `platform`.
    void FillIn(PlatformServices& platform);

private:
    MainThreadQueue queue;
    std::unique_ptr<FetchHttpClient> http;
    std::unique_ptr<JsonlAnalyticsClient> analytics;
    std::unique_ptr<HttpRemoteConfigClient> remoteConfig;
    std::unique_ptr<WebBrowser> browser;
    std::unique_ptr<PageFiles> pageFiles;
    std::unique_ptr<WebShareSheet> shareSheet;
    std::unique_ptr<WebGallerySaver> gallerySaver;
    std::unique_ptr<WebImagePicker> imagePicker;
    // Only where the browser has the vibration call.
    std::unique_ptr<WebVibrator> vibrator;
    std::unique_ptr<PlatformInstallation> installation;
};

}  // namespace vistaloom
