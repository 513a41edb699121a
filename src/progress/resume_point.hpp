// Where the next launch resumes: the theme and picture ids of the last picture won outside random
// play, stored as the integers "last_theme" and "last_picture" (both 0 when absent). A stored
// theme id of -1 starts the run in random play, in which the point is never written.
//
// The Game controller reads it at creation (Load), stores it when it records a win
// (StoreAfterWin) and switches to random play (EnterRandomMode) when the catalogue runs out.
#pragma once

#include <vector>

#include "content/theme_config.hpp"
#include "platform/preferences.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom {

class ResumePoint {
public:
    static constexpr const char* THEME_KEY = PreferenceKeys::LAST_THEME;
    static constexpr const char* PICTURE_KEY = PreferenceKeys::LAST_PICTURE;
    static constexpr int RANDOM_THEME_ID = -1;

    explicit ResumePoint(Preferences& preferences) : store(&preferences) {}

    // Reads the stored point. sortedThemes is the catalogue in id order: a point outside it is
    // moved to the nearest picture that exists (a theme id past the end to the last picture of
    // the last theme, a picture id past the end to the theme's last picture, other negative ids
    // to 0), so the next picture chosen after it is always a real one.
    void Load(const std::vector<ThemeConfig>& sortedThemes);
    // The picture after themeId / pictureId in catalogue order (sortedThemes), themes without
    // pictures passed over; false after the last one.
    static bool PictureAfter(const std::vector<ThemeConfig>& sortedThemes, int themeId,
                             int pictureId, int& nextThemeId, int& nextPictureId);
    // The picture a launch most likely starts on, once Load has run: the first lesson when no
    // point is stored, else the picture after the point; false in random play or past the end.
    bool LikelyStart(const std::vector<ThemeConfig>& sortedThemes, int& startThemeId,
                     int& startPictureId) const;
    // Stores themeId and pictureId, unless in random play.
    void StoreAfterWin(int themeId, int pictureId);
    // Switches to random play for the rest of the run.
    void EnterRandomMode() { randomLevels = true; }

    int ThemeId() const { return themeId; }
    int PictureId() const { return pictureId; }
    // True in random play: the picture after the current one is drawn at random.
    bool RandomLevels() const { return randomLevels; }

private:
    Preferences* store;
    int themeId = 0;
    int pictureId = 0;
    bool randomLevels = false;
};

}  // namespace vistaloom
