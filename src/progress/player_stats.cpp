/*
 * Holds the analytics counters, reports their milestones and turns them into JSON and back. A
 * setter assigns the value, sends the event if the value is a milestone, and then runs the owner's
 * callback, which therefore sees the new count. The average has no setter, so code that changes it
 * must see to storing it. A new counter has to be added by hand to ToJson, FromJson and the
 * comparison.
 */
#include "progress/player_stats.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "analytics/analytics_events.hpp"
#include "analytics/analytics_wrapper.hpp"

namespace vistaloom {
namespace {

// Looks at the value alone, not at whether it changed: setting 5 twice sends the event twice, and
// 0 counts as a multiple of 5.
void SendAtMilestone(const char* prefix, int v) {
    if (v == 1 || v % 5 == 0) {
        AnalyticsWrapper::Track(prefix + std::to_string(v));
    }
}

// The double nearest to the shortest decimal that reads back as f, so the JSON text shows 35.5
// rather than the float's full binary expansion.
double ShortestDouble(float f) {
    // JSON has no form for NaN or infinity, so 0 is written instead.
    if (!std::isfinite(f)) {
        return 0.0;
    }
    char text[32];
    // Nine significant digits bring any finite float back exactly, so text always ends with a
    // matching form. 0.1f already matches at six digits and is written as 0.1, not
    // 0.10000000149011612.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(text, nullptr) == f) {
            break;
        }
    }
    return std::strtod(text, nullptr);
}

int IntMember(const nlohmann::json& record, const char* name) {
    const auto found = record.find(name);
    // A number written with a fraction, such as 5.0, is not an integer to the library and also
    // reads as 0.
    if (found == record.end() || !found->is_number_integer()) {
        return 0;
    }
    // The parser keeps non-negative integers as unsigned. Reading them as such stops a value
    // beyond the signed 64-bit range from wrapping to a negative one and passing the check;
    // 3000000000 exceeds int and gives 0, not the maximum.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? static_cast<int>(value)
                   : 0;
    }
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(value);
}

float FloatMember(const nlohmann::json& record, const char* name) {
    const auto found = record.find(name);
    // Integers are accepted here too, so 35 and 35.0 read alike.
    if (found == record.end() || !found->is_number()) {
        return 0.0f;
    }
    const auto value = static_cast<float>(found->get<double>());
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

void PlayerStats::SetInterstitialAdsCount(int v) {
    interstitialAdsCount = v;
    SendAtMilestone(AnalyticsEvents::INTERSTITIAL_AD_KEY, v);
    Changed();
}

void PlayerStats::SetHintAdsCount(int v) {
    hintAdsCount = v;
    SendAtMilestone(AnalyticsEvents::HINT_AD_KEY, v);
    Changed();
}

void PlayerStats::SetPictureAdsCount(int v) {
    pictureAdsCount = v;
    SendAtMilestone(AnalyticsEvents::PICTURE_UNLOCK_AD_KEY, v);
    Changed();
}

void PlayerStats::SetThemeAdsCount(int v) {
    themeAdsCount = v;
    SendAtMilestone(AnalyticsEvents::THEME_UNLOCK_AD_KEY, v);
    Changed();
}

void PlayerStats::SetBannerAdsCount(int v) {
    bannerAdsCount = v;
    SendAtMilestone(AnalyticsEvents::HIDE_BANNER_AD_KEY, v);
    Changed();
}

void PlayerStats::SetLevelsPlayedCount(int v) {
    levelsPlayedCount = v;
    // Does not use SendAtMilestone, which would also report the first picture.
    if (v % 5 == 0) {
        AnalyticsWrapper::Track(AnalyticsEvents::LEVELS_COMPLETED_KEY + std::to_string(v));
    }
    Changed();
}

void PlayerStats::Changed() const {
    // Calling an empty std::function throws, and a record without an owner has none set.
    if (changed) {
        changed();
    }
}

bool PlayerStats::operator==(const PlayerStats& other) const {
    return averageTimeToFinishLevel == other.averageTimeToFinishLevel &&
           interstitialAdsCount == other.interstitialAdsCount &&
           hintAdsCount == other.hintAdsCount && pictureAdsCount == other.pictureAdsCount &&
           themeAdsCount == other.themeAdsCount && bannerAdsCount == other.bannerAdsCount &&
           levelsPlayedCount == other.levelsPlayedCount;
}

std::string PlayerStats::ToJson() const {
    // ordered_json keeps the order of insertion, while the plain json type sorts by name, so the
    // order of these assignments is the order in the stored text.
    nlohmann::ordered_json record;
    record["averageTimeToFinishLevel"] = ShortestDouble(averageTimeToFinishLevel);
    record["interstitialAdsCount"] = interstitialAdsCount;
    record["hintAdsCount"] = hintAdsCount;
    record["pictureAdsCount"] = pictureAdsCount;
    record["themeAdsCount"] = themeAdsCount;
    record["bannerAdsCount"] = bannerAdsCount;
    record["levelsPlayedCount"] = levelsPlayedCount;
    return record.dump();
}

std::optional<PlayerStats> PlayerStats::FromJson(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value. That is not an object
    // either, so the check below catches both bad syntax and valid JSON of another kind, such as
    // an array.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) {
        return std::nullopt;
    }
    // The result has no callback; the owner attaches one after taking it over.
    PlayerStats stats;
    stats.averageTimeToFinishLevel = FloatMember(record, "averageTimeToFinishLevel");
    stats.interstitialAdsCount = IntMember(record, "interstitialAdsCount");
    stats.hintAdsCount = IntMember(record, "hintAdsCount");
    stats.pictureAdsCount = IntMember(record, "pictureAdsCount");
    stats.themeAdsCount = IntMember(record, "themeAdsCount");
    stats.bannerAdsCount = IntMember(record, "bannerAdsCount");
    stats.levelsPlayedCount = IntMember(record, "levelsPlayedCount");
    return stats;
}

}  // namespace vistaloom
