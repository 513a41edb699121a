// Names of the analytics event parameters. LEVEL_EXTRA_POINTS deliberately shares its text with
// TIME_SPENT_IN_LEVEL: the dashboards already read the level-finish event that way.
#pragma once

namespace vistaloom {

struct AnalyticsParameters {
    static constexpr const char* TIME_SPENT_IN_LEVEL = "time_spent_in_level";
    static constexpr const char* LEVEL_EXTRA_POINTS = "time_spent_in_level";
    static constexpr const char* LEVEL_ANGLE = "level_angle";
    static constexpr const char* PARAMETER_EXCEPTION_MESSAGE = "exception_message";
    static constexpr const char* PARAMETER_APP_VERSION = "app_version";
    static constexpr const char* SECONDS_BETWEEN_ADS = "secondsBetweenAds";
    static constexpr const char* HOURS_BETWEEN_NOTIFICATIONS = "hoursBetweenNotifications";
    // Parameters of the ad impression event.
    static constexpr const char* AD_PLATFORM = "ad_platform";
    static constexpr const char* AD_SOURCE = "ad_source";
    static constexpr const char* AD_UNIT_NAME = "ad_unit_name";
    static constexpr const char* AD_FORMAT = "ad_format";
    static constexpr const char* CURRENCY = "currency";
    static constexpr const char* VALUE = "value";
};

}  // namespace vistaloom
