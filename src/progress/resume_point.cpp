/*
 * Keeps the last won picture as a theme and picture index pair and works out which picture follows
 * it. Load brings the stored pair into the range of the catalogue, and LikelyStart steps on from
 * that pair through PictureAfter, so Load has to run first. Once random play is on, LikelyStart
 * gives no picture and StoreAfterWin changes neither the members nor the store.
 */
#include "progress/resume_point.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace vistaloom {

void ResumePoint::Load(const std::vector<ThemeConfig>& sortedThemes) {
    const int storedTheme = store->GetInt(THEME_KEY, 0);
    const int storedPicture = store->GetInt(PICTURE_KEY, 0);
    themeId = storedTheme;
    pictureId = storedPicture;
    // Tested before the clamping below, which would turn -1 into theme 0 and lose random play.
    if (storedTheme == RANDOM_THEME_ID) {
        randomLevels = true;
        themeId = 0;
        pictureId = 0;
        return;
    }
    const int themeCount = static_cast<int>(sortedThemes.size());
    if (themeCount == 0) {
        themeId = 0;
        pictureId = 0;
        return;
    }
    // With three themes, the last holding five pictures, a stored 7/2 becomes 2/4.
    if (themeId >= themeCount) {
        themeId = themeCount - 1;
        pictureId = static_cast<int>(sortedThemes[themeId].pictures.size()) - 1;
    }
    themeId = std::max(themeId, 0);
    const int pictureCount = static_cast<int>(sortedThemes[themeId].pictures.size());
    // The inner max keeps the upper bound at 0 for a theme without pictures; std::clamp requires
    // bounds in order.
    pictureId = std::clamp(pictureId, 0, std::max(pictureCount - 1, 0));
    if (themeId != storedTheme || pictureId != storedPicture) {
        Log("The stored resume point ", storedTheme, "/", storedPicture,
            " is not in the catalogue; resuming from ", themeId, "/", pictureId);
    }
}

bool ResumePoint::PictureAfter(const std::vector<ThemeConfig>& sortedThemes, int themeId,
                               int pictureId, int& nextThemeId, int& nextPictureId) {
    const int themeCount = static_cast<int>(sortedThemes.size());
    if (themeId >= 0 && themeId < themeCount &&
        pictureId + 1 < static_cast<int>(sortedThemes[themeId].pictures.size())) {
        nextThemeId = themeId;
        nextPictureId = pictureId + 1;
        return true;
    }
    // With themes of 2, 0 and 3 pictures, 0/1 is followed by 2/0. The max keeps a negative themeId
    // from indexing before the first theme.
    for (int next = std::max(themeId + 1, 0); next < themeCount; ++next) {
        if (!sortedThemes[next].pictures.empty()) {
            nextThemeId = next;
            nextPictureId = 0;
            return true;
        }
    }
    return false;
}

bool ResumePoint::LikelyStart(const std::vector<ThemeConfig>& sortedThemes, int& startThemeId,
                              int& startPictureId) const {
    if (randomLevels || sortedThemes.empty()) {
        return false;
    }
    // Load reads a missing point as 0/0, the same as a win on the first picture. Only the key
    // tells them apart: without it the start is 0/0 itself, with it the picture after.
    if (!store->HasKey(THEME_KEY)) {
        startThemeId = 0;
        startPictureId = 0;
        return !sortedThemes.front().pictures.empty();
    }
    return PictureAfter(sortedThemes, themeId, pictureId, startThemeId, startPictureId);
}

void ResumePoint::StoreAfterWin(int newThemeId, int newPictureId) {
    if (randomLevels) {
        return;
    }
    themeId = newThemeId;
    pictureId = newPictureId;
    // Both or neither: a point mixed from two wins could name a picture never reached.
    PreferencesGroup group(*store);
    store->SetInt(THEME_KEY, newThemeId);
    store->SetInt(PICTURE_KEY, newPictureId);
}

}  // namespace vistaloom
