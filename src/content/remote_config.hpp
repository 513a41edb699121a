// The game side of the remote configuration: one fetch per run, started when the Game controller
// is created. Until it succeeds, and for the whole run when it fails, the defaults 60 and 24
// apply. On success the record takes the remote "SecondsBetweenAds" and
// "HoursBetweenNotifications" (low 32 bits of the 64-bit value), the log gets "NEW AD TIME: " and
// the seconds, "remote_config" is sent and OnRemoteConfigLoaded announced. A remote value that is
// not an integer, or a pause that reads as negative, leaves its field as it was, with a log line.
// Main thread only.
#pragma once

#include "content/remote_config_record.hpp"
#include "engine/events/event.hpp"

namespace vistaloom {

class RemoteConfig {
public:
    RemoteConfig() = delete;

    static constexpr const char* SECONDS_BETWEEN_ADS_KEY = "SecondsBetweenAds";
    static constexpr const char* HOURS_BETWEEN_NOTIFICATIONS_KEY = "HoursBetweenNotifications";

    // The tuning values in effect.
    static RemoteConfigRecord remoteConfig;
    // Announced after a successful fetch has set remoteConfig.
    static Event<> OnRemoteConfigLoaded;

    // Hands the defaults to the default client instance and starts the fetch. Without a client
    // the defaults simply stay.
    static void InstantiateRemoteConfig();
    // The fetch's continuation (main thread): takes the values when the last fetch succeeded.
    static void FetchComplete();
};

}  // namespace vistaloom
