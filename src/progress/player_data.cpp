#include "progress/player_data.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "analytics/analytics_events.hpp"
#include "analytics/analytics_parameters.hpp"
#include "analytics/analytics_wrapper.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom {

Event<int> PlayerData::OnUnlockCountChange;

PlayerData::PlayerData(Preferences& preferences, const std::vector<ThemeConfig>& themes,
                       int termsVersion)
    : playerSettings(preferences),
      store(preferences),
      themeConfigs(themes),
      termsOfUseVersion(termsVersion) {
    World::AddStaticReset(&OnUnlockCountChange, [] { OnUnlockCountChange.Clear(); });
}

PlayerData::~PlayerData() {
    if (winEvent != nullptr) {
        winEvent->Remove(winHandle);
    }
}

void PlayerData::Init(Event<>& onWin) {
    playerSettings.Load();
    LoadUnlockedThemes();
    termsAccepted = store.GetInt(PreferenceKeys::TERMS_OF_SERVICE, -1);
    // The stored flag is written but deliberately not read: the explanation shows every run.
    hintExplained = false;
    LoadPlayerStats();
    UnlockOpenThemes();
    if (winEvent != nullptr) {
        winEvent->Remove(winHandle);
    }
    winEvent = &onWin;
    winHandle = onWin.Add([this] { CountPlayedLevel(); });
}

void PlayerData::LoadUnlockedThemes() {
    if (!store.HasKey(PreferenceKeys::UNLOCKED_THEMES)) {
        return;
    }
    for (const std::string& name :
         PreferenceCodec::ReadTextArray(store, PreferenceKeys::UNLOCKED_THEMES)) {
        // A name listed twice keeps its first place and its progress is counted once.
        if (themesToLevels.count(name) != 0) {
            continue;
        }
        // Likewise a picture listed twice, which only a damaged record can hold, counts once.
        std::vector<int> levels;
        std::set<int> seen;
        for (const int level :
             PreferenceCodec::ReadIntArray(store, PreferenceKeys::UnlockedLevels(name))) {
            if (seen.insert(level).second) {
                levels.push_back(level);
            }
        }
        finishedCount += static_cast<int>(levels.size());
        unlockedThemes.push_back(name);
        themesToLevels.emplace(name, std::move(levels));
    }
}

void PlayerData::LoadPlayerStats() {
    if (!store.HasKey(PreferenceKeys::PLAYER_STATS)) {
        playerStats = PlayerStats();
        return;
    }
    const auto stored = PlayerStats::FromJson(store.GetString(PreferenceKeys::PLAYER_STATS));
    if (!stored) {
        // The counters start afresh; the next first finish overwrites the unreadable text.
        LogError("Corrupt preference file for ", PreferenceKeys::PLAYER_STATS);
    }
    playerStats = stored.value_or(PlayerStats());
}

void PlayerData::UnlockOpenThemes() {
    for (const ThemeConfig& theme : themeConfigs) {
        if (themesToLevels.count(theme.themeName) != 0) {
            continue;
        }
        switch (theme.themeUnlockType) {
            case EThemeUnlockType::Ads:
                break;
            case EThemeUnlockType::None:
                AddUnlockedTheme(theme.themeName);
                break;
            case EThemeUnlockType::Completion:
                if (finishedCount >= theme.unlockCount) {
                    AddUnlockedTheme(theme.themeName);
                }
                break;
            default:
                throw std::out_of_range("Theme " + theme.themeName +
                                        " has the unknown unlock type " +
                                        std::to_string(static_cast<int>(theme.themeUnlockType)));
        }
    }
}

void PlayerData::CountPlayedLevel() {
    playerStats.SetLevelsPlayedCount(playerStats.levelsPlayedCount + 1);
}

bool PlayerData::AddUnlockedTheme(const std::string& theme) {
    if (themesToLevels.count(theme) != 0) {
        return false;
    }
    unlockedThemes.push_back(theme);
    themesToLevels.emplace(theme, std::vector<int>());
    PreferenceCodec::StoreTextArray(store, PreferenceKeys::UNLOCKED_THEMES, unlockedThemes);
    return true;
}

bool PlayerData::AddFinishedLevel(const std::string& theme, int level, float timeSpentIn,
                                  int extraPoints, int levelAngle) {
    AddUnlockedTheme(theme);
    if (IsLevelFinished(theme, level)) {
        return false;
    }
    ++finishedCount;
    OnUnlockCountChange.Announce(finishedCount);

    std::vector<int>& levels = themesToLevels[theme];
    levels.push_back(level);
    PreferenceCodec::StoreIntArray(store, PreferenceKeys::UnlockedLevels(theme), levels);

    float reportedTime = playerStats.averageTimeToFinishLevel;
    if (timeSpentIn < AVERAGE_TIME_LIMIT) {
        const auto count = static_cast<float>(finishedCount);
        playerStats.averageTimeToFinishLevel =
            (playerStats.averageTimeToFinishLevel * (count - 1.0f) + timeSpentIn) / count;
        reportedTime = timeSpentIn;
    }
    AnalyticsWrapper::Track(
        AnalyticsWrapper::LevelEventName(AnalyticsEvents::LEVEL_FINISH_KEY, theme, level),
        {AnalyticsParameter(AnalyticsParameters::TIME_SPENT_IN_LEVEL, reportedTime),
         AnalyticsParameter(AnalyticsParameters::LEVEL_EXTRA_POINTS, extraPoints),
         AnalyticsParameter(AnalyticsParameters::LEVEL_ANGLE, levelAngle)});

    store.SetString(PreferenceKeys::PLAYER_STATS, playerStats.ToJson());
    return true;
}

bool PlayerData::IsLevelFinished(const std::string& theme, int level) const {
    const auto found = themesToLevels.find(theme);
    return found != themesToLevels.end() &&
           std::find(found->second.begin(), found->second.end(), level) != found->second.end();
}

bool PlayerData::IsThemeUnlocked(const std::string& theme) const {
    return themesToLevels.count(theme) != 0;
}

void PlayerData::TermsAccepted() {
    store.SetInt(PreferenceKeys::TERMS_OF_SERVICE, termsOfUseVersion);
}

void PlayerData::HintExplained() {
    hintExplained = true;
    PreferenceCodec::StoreFlag(store, PreferenceKeys::HINT_EXPLAINED, true);
}

}  // namespace vistaloom
