// The two tuning values the remote configuration can change without a release. They start at
// the built-in defaults and are replaced at most once per run, when the fetch succeeds.
#pragma once

namespace vistaloom {

struct RemoteConfigRecord {
    static constexpr int DEFAULT_SECONDS_BETWEEN_ADS = 60;
    static constexpr int DEFAULT_HOURS_BETWEEN_NOTIFICATIONS = 24;

    int secondsBetweenAds = DEFAULT_SECONDS_BETWEEN_ADS;  // least pause between interstitials
    int hoursBetweenNotifications = DEFAULT_HOURS_BETWEEN_NOTIFICATIONS;  // shown and reported only
};

}  // namespace vistaloom
