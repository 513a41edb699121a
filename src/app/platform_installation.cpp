#include "app/platform_installation.hpp"

#include "analytics/analytics_wrapper.hpp"
#include "engine/audio/audio.hpp"
#include "platform/remote_config_client.hpp"

namespace vistaloom {

PlatformInstallation::PlatformInstallation(const PlatformServices& services, int appVersion)
    : analytics(services.analytics), remoteConfig(services.remoteConfig) {
    AnalyticsWrapper::Init(analytics, appVersion);
    // Without a client the game logs that remote tuning is off and keeps its defaults.
    RemoteConfigClient::SetDefaultInstance(remoteConfig);
    if (services.openAudio) {
        Audio::SetDevice(services.openAudio());
    }
}

PlatformInstallation::~PlatformInstallation() {
    if (RemoteConfigClient::DefaultInstance() == remoteConfig) {
        RemoteConfigClient::SetDefaultInstance(nullptr);
    }
    if (AnalyticsWrapper::Client() == analytics) {
        AnalyticsWrapper::Init(nullptr, 0);
    }
}

}  // namespace vistaloom
