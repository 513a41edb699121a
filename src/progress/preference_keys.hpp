// Every key the game keeps in the preference store. These are saved data on players' devices:
// never rename one. Theme names are used unchanged (spaces included); a picture key is the theme
// name followed directly by the decimal picture id ("Sea Life4").
#pragma once

#include <string>

namespace vistaloom {

struct PreferenceKeys {
    // Text array: names of the unlocked themes, in unlock order.
    static constexpr const char* UNLOCKED_THEMES = "UNLOCKED_THEMES";
    // Integer array per theme (prefix + theme name): its finished picture ids, in finish order.
    static constexpr const char* UNLOCKED_LEVELS_PREFIX = "UNLOCKED_LEVELS_";
    // JSON text: the analytics counters.
    static constexpr const char* PLAYER_STATS = "PLAYER_STATS";
    // Integer: the terms-of-use version the player accepted.
    static constexpr const char* TERMS_OF_SERVICE = "TERMS_OF_SERVICE";
    // Flag: the hint explanation was seen.
    static constexpr const char* HINT_EXPLAINED = "HINT_EXPLAINED";
    // Flags: the sound switches.
    static constexpr const char* SOUND_ON = "SOUND_ON";
    static constexpr const char* MUSIC_ON = "MUSIC_ON";
    // Float: how far a drag turns the picture, a factor of the standard turn.
    static constexpr const char* TURN_SENSITIVITY = "TURN_SENSITIVITY";
    // Flags: the comfort switches (fades instead of moving decorations, the HUD's buttons
    // mirrored for the left thumb, a buzz on a win).
    static constexpr const char* REDUCE_MOTION = "REDUCE_MOTION";
    static constexpr const char* LEFT_HANDED = "LEFT_HANDED";
    static constexpr const char* VIBRATION = "VIBRATION";
    // Integers: the resume point, theme id (-1 selects random play) and picture id of the last
    // picture won outside random play.
    static constexpr const char* LAST_THEME = "last_theme";
    static constexpr const char* LAST_PICTURE = "last_picture";
    // Integer per theme (theme name + suffix): rewarded videos watched towards its unlock.
    static constexpr const char* AD_COUNT_SUFFIX = "AD_COUNT";
    // Flag per picture (prefix + picture key): the picture's rewarded video was watched.
    static constexpr const char* AD_LEVEL_PREFIX = "AD_LEVEL";
    // Integers: the daily picture's streak of consecutive days won, and the last day counted
    // (days since 1970-01-01).
    static constexpr const char* DAILY_STREAK = "DAILY_STREAK";
    static constexpr const char* DAILY_LAST_DAY = "DAILY_LAST_DAY";
    // JSON text: the player's own pictures, in gallery order, each with its difficulty and
    // whether it was finished, and the next id to give (see mypictures/my_pictures_record.hpp).
    static constexpr const char* MY_PICTURES = "MY_PICTURES";

    // "UNLOCKED_LEVELS_" + themeName.
    static std::string UnlockedLevels(const std::string& themeName) {
        return UNLOCKED_LEVELS_PREFIX + themeName;
    }
    // themeName + "AD_COUNT".
    static std::string ThemeAdCount(const std::string& themeName) {
        return themeName + AD_COUNT_SUFFIX;
    }
    // themeName + the decimal pictureId.
    static std::string PictureKey(const std::string& themeName, int pictureId) {
        return themeName + std::to_string(pictureId);
    }
    // "AD_LEVEL" + the picture key.
    static std::string PictureAdWatched(const std::string& themeName, int pictureId) {
        return AD_LEVEL_PREFIX + PictureKey(themeName, pictureId);
    }
};

}  // namespace vistaloom
