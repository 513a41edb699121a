// Names and name prefixes of every analytics event the game sends. Numbers and picture keys are
// appended in decimal; theme names in event names have every " " replaced by "_".
#pragma once

namespace vistaloom {

struct AnalyticsEvents {
    static constexpr const char* TERMS_ACCEPTED_KEY = "terms_accepted";
    static constexpr const char* INTERSTITIAL_AD_KEY = "interstitial_ad_count_";
    static constexpr const char* HINT_AD_KEY = "hint_ad_count_";
    static constexpr const char* PICTURE_UNLOCK_AD_KEY = "picture_unlock_ad_count_";
    static constexpr const char* THEME_UNLOCK_AD_KEY = "theme_unlock_ad_count_";
    static constexpr const char* HIDE_BANNER_AD_KEY = "hide_banner_ad_count_";
    static constexpr const char* LEVEL_FINISH_KEY = "level_finish_";
    static constexpr const char* LEVEL_RESTART_KEY = "level_restart_";
    static constexpr const char* LEVEL_START_KEY = "level_start_";
    static constexpr const char* LEVEL_SAVE_KEY = "level_save_";
    static constexpr const char* LEVEL_SHARE_KEY = "level_share_";
    static constexpr const char* BANNER_CLICKED = "banner_clicked";
    static constexpr const char* LEVELS_COMPLETED_KEY = "levels_complete_count";
    static constexpr const char* REMOTE_CONFIG = "remote_config";
    static constexpr const char* EVENT_EXCEPTION = "exception";
    // A win of the daily picture, with the streak it leaves.
    static constexpr const char* DAILY_WIN = "daily_win";
    static constexpr const char* DAILY_STREAK_PARAMETER = "streak";
    // Sent straight to the client by the ads facade, without the app version.
    static constexpr const char* AD_IMPRESSION = "ad_impression_is";
};

}  // namespace vistaloom
