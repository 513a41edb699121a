/*
 * Pins how a date and the sizes of the themes select the daily picture, and checks that the choice
 * spreads over the catalogue without landing on a lesson. The themes are bare, with only names and
 * picture counts filled in. The last argument of For is the number of pictures at the start of the
 * first theme that are left out as lessons.
 */
#include "game/daily_picture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vistaloom {
namespace {

std::vector<ThemeConfig> Themes(const std::vector<int>& pictureCounts) {
    std::vector<ThemeConfig> themes;
    for (int count : pictureCounts) {
        ThemeConfig theme;
        theme.themeName = "Theme" + std::to_string(themes.size());
        theme.pictures.resize(static_cast<std::size_t>(count));
        themes.push_back(theme);
    }
    return themes;
}

CalendarDay Day(int year, int month, int day) {
    return CalendarDay::FromDate(year, month, day);
}

// The answers are pinned: a change here changes every player's daily picture.
TEST(DailyPictureTest, FixedDatesGiveThePinnedPictures) {
    // The sizes matter as much as the date: with a last theme of 2 pictures in place of 4, 24
    // December 2026 gives {2, 0}, which DailyPlayTest relies on.
    const std::vector<ThemeConfig> themes = Themes({5, 3, 4});
    const struct {
        CalendarDay day;
        DailyPicture picture;
    } pinned[] = {
        {Day(2026, 12, 24), {2, 1}}, {Day(2026, 12, 25), {2, 2}}, {Day(2027, 1, 1), {1, 2}},
        {Day(2024, 2, 29), {1, 0}},  {Day(1970, 1, 1), {2, 2}},
    };
    for (const auto& row : pinned) {
        SCOPED_TRACE(row.day.ShortLabel() + " " + std::to_string(row.day.Year()));
        const auto picture = DailyPicture::For(row.day, themes, 3);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->themeId, row.picture.themeId);
        EXPECT_EQ(picture->pictureId, row.picture.pictureId);
    }
    // Pins the mixing step alone, to tell a change in it from one in the choice around it.
    EXPECT_EQ(DailyPicture::Mix(0), 0xE220A8397B1DCDAFull);
}

TEST(DailyPictureTest, EveryPictureButTheLessonsComesUpAndDaysSpreadOut) {
    const std::vector<ThemeConfig> themes = Themes({5, 3, 0, 4});
    std::map<std::pair<int, int>, int> seen;
    int sameAsYesterday = 0;
    std::optional<DailyPicture> yesterday;
    for (int i = 0; i < 900; ++i) {
        const auto picture = DailyPicture::For(Day(2026, 1, 1) + i, themes, 3);
        ASSERT_TRUE(picture);
        ASSERT_FALSE(picture->themeId == 0 && picture->pictureId < 3) << "a lesson";
        ASSERT_NE(picture->themeId, 2) << "an empty theme";
        ++seen[{picture->themeId, picture->pictureId}];
        sameAsYesterday += yesterday && *yesterday == *picture ? 1 : 0;
        yesterday = picture;
    }
    // The first theme has 2 pictures left after its 3 lessons; with 3, 0 and 4 from the others
    // that makes 9.
    EXPECT_EQ(seen.size(), 9u);
    for (const auto& [picture, days] : seen) {
        // An even spread gives 900 / 9 = 100 days each; half of that is the floor.
        EXPECT_GT(days, 50) << picture.first << "/" << picture.second;
    }
    // By chance one day in nine repeats the day before, about 100 of 899.
    EXPECT_LT(sameAsYesterday, 200);
}

TEST(DailyPictureTest, ACatalogueOfLessonsOnlyHasNone) {
    EXPECT_FALSE(DailyPicture::For(Day(2026, 12, 24), Themes({3}), 3));
    EXPECT_FALSE(DailyPicture::For(Day(2026, 12, 24), {}, 3));
}

}  // namespace
}  // namespace vistaloom
