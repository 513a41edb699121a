#include "app/platform_installation.hpp"

#include "analytics/analytics_wrapper.hpp"
#include "engine/audio/audio.hpp"
#include "platform/remote_config_client.hpp"

namespace vistaloom {

PlatformInstallation::PlatformInstallation(const PlatformServices& services, int version)
    : analytics(services.analytics),
      remoteConfig(services.remoteConfig),
      openAudio(services.openAudio),
      appVersion(version) {
    Apply();
}

void PlatformInstallation::Apply() {
    AnalyticsWrapper::Init(analytics, appVersion);
    // Without a client the game logs that remote tuning is off and keeps its defaults.
    RemoteConfigClient::SetDefaultInstance(remoteConfig);
    if (openAudio) {
        // SDL has one mixer per process: the old output closes before the new one opens.
        Audio::Shutdown();
        Audio::SetDevice(openAudio());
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
