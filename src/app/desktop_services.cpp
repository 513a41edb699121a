/*
 * Creates the desktop's service clients, hands raw pointers to them to the game's installation and
 * drives them once per frame. The web client comes first because analytics and remote tuning are
 * both built on it. The constructor then fills a PlatformServices table and installs it, and the
 * same FillIn serves callers that need the table later.
 */
#include "app/desktop_services.hpp"

#include "engine/core/log.hpp"
#include "platform/curl_http_client.hpp"
#include "platform/desktop_gallery_saver.hpp"
#include "platform/desktop_image_picker.hpp"
#include "platform/desktop_share_sheet.hpp"
#include "platform/http_remote_config_client.hpp"
#include "platform/jsonl_analytics_client.hpp"
#include "platform/sdl_browser.hpp"

namespace vistaloom {

DesktopServices::DesktopServices(const DesktopServiceSettings& settings) {
    // Always there: the connectivity check polls through it.
    CurlHttpClientSettings httpSettings;
    httpSettings.held = settings.holdWebClient;
    http = std::make_unique<CurlHttpClient>(queue, httpSettings);
    JsonlAnalyticsSettings analyticsSettings;
    analyticsSettings.endpoint = settings.analyticsEndpoint;
    analytics =
        std::make_unique<JsonlAnalyticsClient>(settings.dataFolder, http.get(), analyticsSettings);
    if (settings.analyticsEndpoint.empty()) {
        Log("Analytics events are kept in ", JsonlAnalyticsClient::LOG_FILE_NAME, " only");
    }

    // With an empty address the pointer stays null, and FillIn and RemoteConfig hand that null on.
    if (!settings.remoteConfigAddress.empty()) {
        remoteConfig =
            std::make_unique<HttpRemoteConfigClient>(*http, queue, settings.remoteConfigAddress);
    }
    browser = std::make_unique<SdlBrowser>();
    shareSheet = std::make_unique<DesktopShareSheet>(settings.canShowPictures);
    gallerySaver = std::make_unique<DesktopGallerySaver>(settings.picturesFolder);
    if (settings.canShowPictures) {
        imagePicker = std::make_unique<DesktopImagePicker>(queue);
    }
    PlatformServices installed;
    // Must follow the creation of each client: FillIn copies raw pointers, so one made later would
    // be installed as null.
    FillIn(installed);
    installation = std::make_unique<PlatformInstallation>(installed, settings.appVersion);
}

// Defaulted here because the header only forward declares the clients, and unique_ptr needs the
// complete types to delete them.
DesktopServices::~DesktopServices() = default;

void DesktopServices::FillIn(PlatformServices& platform) {
    platform.http = http.get();
    platform.analytics = analytics.get();
    platform.remoteConfig = remoteConfig.get();
    platform.browser = browser.get();
    platform.shareSheet = shareSheet.get();
    platform.gallerySaver = gallerySaver.get();
    platform.imagePicker = imagePicker.get();
}

void DesktopServices::ReleaseWebClient() {
    http->Release();
}

void DesktopServices::SetSceneToast(Toast* toast) {
    if (imagePicker) {
        imagePicker->SetToast(toast);
    }
}

void DesktopServices::Update() {
    // Completions run first, so the updates below already work with their results.
    queue.Drain();
    analytics->Update();
    shareSheet->Update();
    gallerySaver->Update();
}

}  // namespace vistaloom
