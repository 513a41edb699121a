// The player's record: unlocked themes, finished pictures per theme, accepted terms, sound
// switches and analytics counters. Every change is written through to the preference store at
// the moment it happens (keys in preference_keys.hpp), the counters included. A first finish
// writes its list, the unlocks it causes and the counters in one group, so they land together.
//
// Stored progress is never shortened because another record is unreadable: a damaged
// "UNLOCKED_THEMES" is rebuilt from the themes that have finished pictures stored, and a theme
// unlocked again takes its stored pictures back.
//
// The Game controller creates one record, calls Init, and on every win calls CountPlayedLevel,
// then AddUnlockedTheme when the theme is locked and AddFinishedLevel when the picture is not
// finished yet.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/theme_config.hpp"
#include "engine/events/event.hpp"
#include "platform/preferences.hpp"
#include "progress/player_settings.hpp"
#include "progress/player_stats.hpp"

namespace vistaloom {

class PlayerData {
public:
    // Announced with the new finishedCount when a picture is finished for the first time, before
    // the picture is stored; listeners may unlock themes.
    static Event<int> OnUnlockCountChange;

    // Time, in seconds, from which a first finish no longer counts towards the average.
    static constexpr float AVERAGE_TIME_LIMIT = 80.0f;

    // An empty record over store; themeConfigs are the theme records in load order, and
    // termsOfUseVersion the version TermsAccepted stores. Both must outlive the record.
    PlayerData(Preferences& store, const std::vector<ThemeConfig>& themeConfigs,
               int termsOfUseVersion);
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Loads the record and unlocks the themes that are open by now. Throws std::out_of_range for a
    // theme of an unknown unlock type.
    void Init();
    // Counts a played picture (every win, a replayed picture's too) and stores the counters.
    void CountPlayedLevel();

    // Unlocks a theme and stores the list; true when it was locked (an unlocked theme is left as
    // it is, finished pictures included).
    bool AddUnlockedTheme(const std::string& theme);
    // Records the first finish of picture `level` of `theme` after timeSpentIn seconds and sends
    // "level_finish_" with extraPoints (the picture's cut setting) and levelAngle (its scramble
    // rotation). A locked theme is unlocked first; a picture already finished is not recorded
    // again (false).
    bool AddFinishedLevel(const std::string& theme, int level, float timeSpentIn, int extraPoints,
                          int levelAngle);
    // True when `level` of `theme` is among the finished pictures.
    bool IsLevelFinished(const std::string& theme, int level) const;
    // True when the theme is unlocked.
    bool IsThemeUnlocked(const std::string& theme) const;
    // True when a plain tap on the picture's gallery button starts it: its theme is unlocked and
    // the picture is free, finished, or its rewarded video was watched (the advert flag key).
    bool OpensOnPlainTap(const ThemeConfig& theme, int pictureId) const;

    // Stores the build's terms-of-use version; termsAccepted keeps its value until next start.
    void TermsAccepted();
    // Marks the hint explanation as seen, in memory and in the store.
    void HintExplained();

    std::vector<std::string> unlockedThemes;  // in unlock order
    int finishedCount = 0;                    // over all themes
    PlayerStats playerStats;
    PlayerSettings playerSettings;
    int termsAccepted = 0;  // -1 when none; read at start only
    bool hintExplained = false;
    std::map<std::string, std::vector<int>> themesToLevels;  // finished ids, in finish order

private:
    void LoadUnlockedThemes();
    void RebuildUnlockedThemes();
    // Adds an unlocked theme with the finished pictures stored for it.
    void AddLoadedTheme(const std::string& name);
    std::vector<int> StoredLevels(const std::string& theme) const;
    void LoadPlayerStats();
    void StorePlayerStats();
    void UnlockOpenThemes();

    Preferences& store;
    const std::vector<ThemeConfig>& themeConfigs;
    int termsOfUseVersion;
};

}  // namespace vistaloom
