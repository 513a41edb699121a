/*
 * Builds the browser's service clients, owns them, and hands them to the game as a set of plain
 * pointers. The constructor makes each client after those it depends on and installs the set last;
 * Update then drives the shared queue and the analytics. The pointers FillIn gives out hold only
 * while this object lives.
 */
#include "app/web/web_services.hpp"

#include "engine/core/log.hpp"
#include "platform/http_remote_config_client.hpp"
#include "platform/jsonl_analytics_client.hpp"
#include "platform/web/fetch_http_client.hpp"
#include "platform/web/page_files.hpp"
#include "platform/web/web_browser.hpp"
#include "platform/web/web_gallery_saver.hpp"
#include "platform/web/web_image_picker.hpp"
#include "platform/web/web_share_sheet.hpp"
#include "platform/web/web_vibrator.hpp"

namespace vistaloom {

WebServices::WebServices(const WebServiceSettings& settings) {
    http = std::make_unique<FetchHttpClient>(queue);
    JsonlAnalyticsSettings analyticsSettings;
    analyticsSettings.endpoint = settings.analyticsEndpoint;
    analytics =
        std::make_unique<JsonlAnalyticsClient>(settings.dataFolder, http.get(), analyticsSettings);
    // Without an address remoteConfig stays null, and FillIn passes that null on.
    if (!settings.remoteConfigAddress.empty()) {
        remoteConfig =
            std::make_unique<HttpRemoteConfigClient>(*http, queue, settings.remoteConfigAddress);
    }
    browser = std::make_unique<WebBrowser>();
    pageFiles = std::make_unique<PageFiles>(queue);
    shareSheet = std::make_unique<WebShareSheet>(*pageFiles);
    gallerySaver = std::make_unique<WebGallerySaver>(*pageFiles);
    imagePicker = std::make_unique<WebImagePicker>(queue);
    if (WebVibrator::IsAvailable()) {
        vibrator = std::make_unique<WebVibrator>();
    }
    PlatformServices installed;
    // Copies the pointers as they are now, so every client must already exist.
    FillIn(installed);
    installation = std::make_unique<PlatformInstallation>(installed, settings.appVersion);
}

// Defined here, where the client types are complete, as unique_ptr needs to delete them. Members
// go in reverse order, so the installation ends before the clients.
WebServices::~WebServices() = default;

void WebServices::FillIn(PlatformServices& platform) {
    platform.http = http.get();
    platform.analytics = analytics.get();
    platform.remoteConfig = remoteConfig.get();
    platform.browser = browser.get();
    platform.shareSheet = shareSheet.get();
    platform.gallerySaver = gallerySaver.get();
    platform.imagePicker = imagePicker.get();
    platform.vibrator = vibrator.get();
}

void WebServices::SetSceneToast(Toast* toast) {
    imagePicker->SetToast(toast);
}

void WebServices::Update() {
    queue.Drain();
    analytics->Update();
}

}  // namespace vistaloom
