// Hands a platform's services to the parts of the game that reach them through statics: the
// analytics wrapper, the remote tuning default and the sound output. It holds them for as long
// as it lives; closing takes back only what is still its own, so an installation made later
// keeps its services.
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

private:
    AnalyticsClient* analytics;
    RemoteConfigClient* remoteConfig;
};

}  // namespace vistaloom
