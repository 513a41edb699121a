#include "progress/resume_point.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/memory_preferences.hpp"

namespace vistaloom {
namespace {

std::vector<ThemeConfig> Catalogue(const std::vector<int>& pictureCounts) {
    std::vector<ThemeConfig> themes(pictureCounts.size());
    for (std::size_t i = 0; i < themes.size(); ++i) {
        themes[i].themeName = "T" + std::to_string(i);
        themes[i].pictures.resize(pictureCounts[i]);
    }
    return themes;
}

TEST(ResumePointTest, StoredPointIsReadAndKeptInsideTheCatalogue) {
    const auto themes = Catalogue({5, 0, 3});
    struct Case {
        int storedTheme;
        int storedPicture;
        bool stored;
        int theme;
        int picture;
        bool random;
    };
    const std::vector<Case> cases = {
        {0, 0, false, 0, 0, false},                              // nothing stored yet
        {2, 1, true, 2, 1, false},   {-1, 4, true, 0, 0, true},  // random play
        {7, 1, true, 2, 2, false},  // theme gone: the very end of the catalogue
        {0, 9, true, 0, 4, false},  // picture gone: the theme's last picture
        {1, 3, true, 1, 0, false},  // a theme with no pictures
        {-3, -2, true, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedTheme) + "/" + std::to_string(c.storedPicture));
        MemoryPreferences store;
        if (c.stored) {
            store.Preload("last_theme", c.storedTheme);
            store.Preload("last_picture", c.storedPicture);
        }
        ResumePoint point(store);
        point.Load(themes);
        EXPECT_EQ(point.ThemeId(), c.theme);
        EXPECT_EQ(point.PictureId(), c.picture);
        EXPECT_EQ(point.RandomLevels(), c.random);
    }
}

TEST(ResumePointTest, WinsMoveThePointExceptInRandomPlay) {
    MemoryPreferences store;
    ResumePoint point(store);
    point.Load(Catalogue({5, 5}));
    point.StoreAfterWin(1, 4);
    EXPECT_EQ(store.GetInt("last_theme"), 1);
    EXPECT_EQ(store.GetInt("last_picture"), 4);

    point.EnterRandomMode();
    store.ClearCalls();
    point.StoreAfterWin(0, 2);
    EXPECT_TRUE(store.Calls().empty());
    EXPECT_EQ(point.ThemeId(), 1);
    EXPECT_EQ(point.PictureId(), 4);
}

}  // namespace
}  // namespace vistaloom
