#include "app/desktop_services.hpp"

#include "analytics/analytics_wrapper.hpp"
#include "engine/core/log.hpp"
#include "platform/curl_http_client.hpp"
#include "platform/http_remote_config_client.hpp"
#include "platform/jsonl_analytics_client.hpp"
#include "platform/remote_config_client.hpp"

namespace vistaloom {

DesktopServices::DesktopServices(const DesktopServiceSettings& settings) {
    // Always there: the connectivity check polls through it.
    http = std::make_unique<CurlHttpClient>(queue);
    JsonlAnalyticsSettings analyticsSettings;
    analyticsSettings.endpoint = settings.analyticsEndpoint;
    analytics =
        std::make_unique<JsonlAnalyticsClient>(settings.dataFolder, http.get(), analyticsSettings);
    if (settings.analyticsEndpoint.empty()) {
        Log("Analytics events are kept in ", JsonlAnalyticsClient::LOG_FILE_NAME, " only");
    }
    AnalyticsWrapper::Init(analytics.get(), settings.appVersion);

    if (!settings.remoteConfigAddress.empty()) {
        remoteConfig =
            std::make_unique<HttpRemoteConfigClient>(*http, queue, settings.remoteConfigAddress);
    }
    // Without a client the game logs that remote tuning is off and keeps its defaults.
    RemoteConfigClient::SetDefaultInstance(remoteConfig.get());
}

DesktopServices::~DesktopServices() {
    if (RemoteConfigClient::DefaultInstance() == remoteConfig.get()) {
        RemoteConfigClient::SetDefaultInstance(nullptr);
    }
    if (AnalyticsWrapper::Client() == analytics.get()) {
        AnalyticsWrapper::Init(nullptr, 0);
    }
}

HttpClient& DesktopServices::Http() {
    return *http;
}

void DesktopServices::Update() {
    queue.Drain();
    analytics->Update();
}

}  // namespace vistaloom
