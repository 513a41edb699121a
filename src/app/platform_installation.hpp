// Hands a platform's services to the parts of the game that reach them through statics: the
// analytics wrapper, the remote tuning default and the sound output. It holds them for as long
// as it lives; closing takes back only what is still its own, so an installation made later
// keeps its services. The end of a world resets those statics: Apply hands the services over
// again for the next scene.
#pragma once

#include "platform/platform_services.hpp"

namespace vistaloom {

class PlatformInstallation {
public:
    // `appVersion` goes with every analytics event.
    PlatformInstallation(const PlatformServices& services, int appVersion);
    ~PlatformInstallation();
    PlatformInstallation(const PlatformInstallation&) = delete;
    PlatformInstallation& operator=(const PlatformInstallation&) = delete;

    // Installs the services (again), with a freshly opened sound output when the platform
    // opens one.
    void Apply();

private:
    AnalyticsClient* analytics;
    RemoteConfigClient* remoteConfig;
    std::function<std::unique_ptr<AudioDevice>()> openAudio;
    int appVersion;
};

}  // namespace vistaloom
