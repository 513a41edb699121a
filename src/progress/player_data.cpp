/*
 * Keeps the player's progress in memory and writes each change through to the preference store.
 * Loading runs in a fixed order: the unlocked themes with their finished pictures come first,
 * because they add up the total that decides which further themes open at the end. The unlocked
 * list, the finished pictures per theme and that total describe the same progress, so a theme
 * enters all three through one helper. A first finish updates them, tells listeners, reports the
 * event and stores the result.
 */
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
    // The event is static and so outlives any one record; the registered reset drops its
    // listeners.
    World::AddStaticReset(&OnUnlockCountChange, [] { OnUnlockCountChange.Clear(); });
}

void PlayerData::Init() {
    playerSettings.Load();
    LoadUnlockedThemes();
    termsAccepted = store.GetInt(PreferenceKeys::TERMS_OF_SERVICE, -1);
    // The stored flag is written but deliberately not read: the explanation shows every run.
    hintExplained = false;
    LoadPlayerStats();
    UnlockOpenThemes();
}

void PlayerData::LoadUnlockedThemes() {
    // An absent key reads as an empty array, so a first start skips the rebuild; only an
    // unreadable record gives no value.
    const auto names = PreferenceCodec::TryReadTextArray(store, PreferenceKeys::UNLOCKED_THEMES);
    if (!names) {
        RebuildUnlockedThemes();
        return;
    }
    for (const std::string& name : *names) {
        // A name listed twice keeps its first place and its progress is counted once.
        if (themesToLevels.count(name) == 0) {
            AddLoadedTheme(name);
        }
    }
}

// The unlock order is lost with the damaged list, so the rebuilt one follows the order of the
// theme records. It is stored even when empty, which leaves a readable record for the next start.
void PlayerData::RebuildUnlockedThemes() {
    // The finished lists are intact: a theme with one was unlocked. Themes open from the start
    // come back with UnlockOpenThemes.
    std::string rebuilt;
    for (const ThemeConfig& theme : themeConfigs) {
        if (themesToLevels.count(theme.themeName) == 0 &&
            store.HasKey(PreferenceKeys::UnlockedLevels(theme.themeName))) {
            AddLoadedTheme(theme.themeName);
            rebuilt += (rebuilt.empty() ? "" : ", ") + theme.themeName;
        }
    }
    LogWarning(PreferenceKeys::UNLOCKED_THEMES, " is unreadable; rebuilt from the themes with ",
               "finished pictures (", rebuilt.empty() ? "none" : rebuilt,
               ") and the themes open from the start; no finished picture was lost");
    PreferenceCodec::StoreTextArray(store, PreferenceKeys::UNLOCKED_THEMES, unlockedThemes);
}

// Changes memory only; storing the list is left to the caller. The theme must not be loaded yet:
// emplace would keep the old entry while the name and its pictures were counted a second time.
void PlayerData::AddLoadedTheme(const std::string& name) {
    std::vector<int> levels = StoredLevels(name);
    finishedCount += static_cast<int>(levels.size());
    unlockedThemes.push_back(name);
    themesToLevels.emplace(name, std::move(levels));
}

// The set only detects repeats, while the vector keeps finish order: a stored 3, 1, 3 gives 3, 1.
std::vector<int> PlayerData::StoredLevels(const std::string& theme) const {
    // A picture listed twice, which only a damaged record can hold, counts once.
    std::vector<int> levels;
    std::set<int> seen;
    for (const int level :
         PreferenceCodec::ReadIntArray(store, PreferenceKeys::UnlockedLevels(theme))) {
        if (seen.insert(level).second) {
            levels.push_back(level);
        }
    }
    return levels;
}

void PlayerData::LoadPlayerStats() {
    playerStats = PlayerStats();
    if (store.HasKey(PreferenceKeys::PLAYER_STATS)) {
        const auto stored = PlayerStats::FromJson(store.GetString(PreferenceKeys::PLAYER_STATS));
        if (!stored) {
            // The counters start afresh; the next change overwrites the unreadable text.
            LogError("Corrupt preference file for ", PreferenceKeys::PLAYER_STATS);
        }
        playerStats = stored.value_or(PlayerStats());
    }
    // Set after the assignments above, which replace the whole struct and would wipe the callback.
    // Capturing this is sound because the record cannot be copied.
    playerStats.changed = [this] { StorePlayerStats(); };
}

void PlayerData::StorePlayerStats() {
    store.SetString(PreferenceKeys::PLAYER_STATS, playerStats.ToJson());
}

void PlayerData::UnlockOpenThemes() {
    for (const ThemeConfig& theme : themeConfigs) {
        // Themes already unlocked skip the switch, so an unknown unlock type throws only for a
        // theme that is still locked.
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
                // Reaching the threshold is enough: with an unlockCount of 10, totals of 10 and 12
                // both open the theme.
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
    // Going through the setter sends the milestone event and stores the counters by way of the
    // changed callback.
    playerStats.SetLevelsPlayedCount(playerStats.levelsPlayedCount + 1);
}

bool PlayerData::AddUnlockedTheme(const std::string& theme) {
    if (themesToLevels.count(theme) != 0) {
        return false;
    }
    // A theme missing from an older list may still have its finished pictures stored: they are
    // taken back, never written over with a shorter list.
    AddLoadedTheme(theme);
    PreferenceCodec::StoreTextArray(store, PreferenceKeys::UNLOCKED_THEMES, unlockedThemes);
    return true;
}

bool PlayerData::AddFinishedLevel(const std::string& theme, int level, float timeSpentIn,
                                  int extraPoints, int levelAngle) {
    // The list, the unlocks it causes and the counters reach the disk together.
    PreferencesGroup group(store);
    AddUnlockedTheme(theme);
    // Checked after the unlock, which may have brought back stored pictures that include this one.
    if (IsLevelFinished(theme, level)) {
        return false;
    }
    ++finishedCount;
    // Listeners see the raised total while IsLevelFinished still answers false for this picture.
    OnUnlockCountChange.Announce(finishedCount);

    std::vector<int>& levels = themesToLevels[theme];
    levels.push_back(level);
    PreferenceCodec::StoreIntArray(store, PreferenceKeys::UnlockedLevels(theme), levels);

    // A finish at or over the limit leaves the average alone, and the event then carries that
    // average in place of the real time.
    float reportedTime = playerStats.averageTimeToFinishLevel;
    if (timeSpentIn < AVERAGE_TIME_LIMIT) {
        const auto count = static_cast<float>(finishedCount);
        // Running mean over the total that includes this finish: an average of 30 over three
        // finishes and a fourth of 50 seconds give (30 * 3 + 50) / 4 = 35.
        playerStats.averageTimeToFinishLevel =
            (playerStats.averageTimeToFinishLevel * (count - 1.0f) + timeSpentIn) / count;
        reportedTime = timeSpentIn;
    }
    AnalyticsWrapper::Track(
        AnalyticsWrapper::LevelEventName(AnalyticsEvents::LEVEL_FINISH_KEY, theme, level),
        {AnalyticsParameter(AnalyticsParameters::TIME_SPENT_IN_LEVEL, reportedTime),
         AnalyticsParameter(AnalyticsParameters::LEVEL_EXTRA_POINTS, extraPoints),
         AnalyticsParameter(AnalyticsParameters::LEVEL_ANGLE, levelAngle)});

    // The average was assigned directly, which does not call changed, so the counters are stored
    // explicitly.
    StorePlayerStats();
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

bool PlayerData::OpensOnPlainTap(const ThemeConfig& theme, int pictureId) const {
    if (!IsThemeUnlocked(theme.themeName)) {
        return false;
    }
    // The picture id is the index into the theme's pictures; at() throws std::out_of_range for one
    // outside the list, and a negative id becomes a huge index and throws too.
    const PictureConfig& picture = theme.pictures.at(static_cast<std::size_t>(pictureId));
    return picture.unlockType == EPictureUnlockType::None ||
           IsLevelFinished(theme.themeName, pictureId) ||
           PreferenceCodec::ReadFlag(
               store, PreferenceKeys::PictureAdWatched(theme.themeName, pictureId), false);
}

void PlayerData::TermsAccepted() {
    store.SetInt(PreferenceKeys::TERMS_OF_SERVICE, termsOfUseVersion);
}

void PlayerData::HintExplained() {
    hintExplained = true;
    PreferenceCodec::StoreFlag(store, PreferenceKeys::HINT_EXPLAINED, true);
}

}  // namespace vistaloom
