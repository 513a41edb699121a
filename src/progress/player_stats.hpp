// The player's analytics counters. Setting a counter through its property sends the counter's
// event at the milestones (1 and every multiple of 5; played pictures only at multiples of 5) and
// then calls `changed`, through which the player record stores "PLAYER_STATS" at once, so no
// count is lost and no milestone is sent twice. The stored form is one compact JSON object:
//   {"averageTimeToFinishLevel":35.0,"interstitialAdsCount":0,"hintAdsCount":0,
//    "pictureAdsCount":0,"themeAdsCount":0,"bannerAdsCount":0,"levelsPlayedCount":2}
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vistaloom {

struct PlayerStats {
    float averageTimeToFinishLevel = 0.0f;  // seconds, over first finishes
    int interstitialAdsCount = 0;
    int hintAdsCount = 0;
    int pictureAdsCount = 0;
    int themeAdsCount = 0;
    int bannerAdsCount = 0;  // reserved: nothing raises it yet
    int levelsPlayedCount = 0;

    // The interstitialAdsCount field.
    int InterstitialAdsCount() const { return interstitialAdsCount; }
    // Sets the count; sends "interstitial_ad_count_" + v when v is 1 or a multiple of 5.
    void SetInterstitialAdsCount(int v);
    // The hintAdsCount field.
    int HintAdsCount() const { return hintAdsCount; }
    // Sets the count; sends "hint_ad_count_" + v when v is 1 or a multiple of 5.
    void SetHintAdsCount(int v);
    // The pictureAdsCount field.
    int PictureAdsCount() const { return pictureAdsCount; }
    // Sets the count; sends "picture_unlock_ad_count_" + v when v is 1 or a multiple of 5.
    void SetPictureAdsCount(int v);
    // The themeAdsCount field.
    int ThemeAdsCount() const { return themeAdsCount; }
    // Sets the count; sends "theme_unlock_ad_count_" + v when v is 1 or a multiple of 5.
    void SetThemeAdsCount(int v);
    // The bannerAdsCount field.
    int BannerAdsCount() const { return bannerAdsCount; }
    // Sets the count; sends "hide_banner_ad_count_" + v when v is 1 or a multiple of 5.
    void SetBannerAdsCount(int v);
    // The levelsPlayedCount field.
    int LevelsPlayedCount() const { return levelsPlayedCount; }
    // Sets the count; sends "levels_complete_count" + v when v is a multiple of 5.
    void SetLevelsPlayedCount(int v);

    // The stored form: compact JSON, members in declaration order.
    std::string ToJson() const;
    // Reads the stored form by member name; a missing member, or one that is not a number of the
    // member's kind and range, reads as 0. Nothing when text is not a JSON object.
    static std::optional<PlayerStats> FromJson(const std::string& text);

    // Called after any counter property is set; empty for a record nobody stores.
    std::function<void()> changed;

    // Compares the counters (not who listens to them).
    bool operator==(const PlayerStats& other) const;

private:
    void Changed() const;
};

}  // namespace vistaloom
