/*
 * Plays daily pictures through the Game controller and checks what a win changes: the streak, the
 * record of finished pictures and the resume point. Each test starts with four of the five lessons
 * finished, launches on a fixed day, starts a picture and announces a win. A daily win feeds the
 * streak, but goes into the finished record only if the picture is open to the player, and it
 * leaves the resume point alone.
 */
#include <gtest/gtest.h>

#include "game/calendar.hpp"
#include "game/game_fixture.hpp"

namespace vistaloom::testing {
namespace {

// Sorted ids: 0 = Lessons (5 pictures), 1 = Sea Life (3, open), 2 = Last (2, opened by videos).
const std::vector<ThemeEntry> CATALOGUE = {
    {"Last", 9, 2, EThemeUnlockType::Ads}, {"Lessons", 0, 5}, {"Sea Life", 5, 3}};
// Its daily pictures (see DailyPictureTest for how they are chosen).
const CalendarDay LAST_0_DAY = CalendarDay::FromDate(2026, 12, 24);
const CalendarDay SEA_LIFE_0_DAY = CalendarDay::FromDate(2026, 12, 25);

class DailyPlayTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Catalogue(CATALOGUE);
        StoreFinished({{"Lessons", {0, 1, 2, 3}}});
        AcceptTerms();
        // The resume point names the last ordinary picture won, so a launch goes on with picture
        // 4.
        StoreResumePoint(0, 3);
    }

    void LaunchOn(CalendarDay day) {
        Launch();
        // Launch creates a new Game, so the calendar is handed over again each time, before the
        // test asks for a picture.
        calendar.today = day;
        game->calendar = &calendar;
    }

    FakeCalendar calendar;
};

TEST_F(DailyPlayTest, ALockedThemesPictureIsAGiftThatOpensNothingAndNextGoesBackToThePath) {
    LaunchOn(LAST_0_DAY);
    ASSERT_EQ(game->CurrentPictureId(), 4);
    ASSERT_EQ(game->TodaysPicture(), (DailyPicture{2, 0}));
    // Kept as raw text, so that even the same themes stored in another order would show as a
    // change.
    const std::string themesBefore = store->GetString(PreferenceKeys::UNLOCKED_THEMES);

    game->StartDailyPicture();
    EXPECT_EQ(game->CurrentThemeId(), 2);
    EXPECT_EQ(game->CurrentPictureId(), 0);
    EXPECT_TRUE(game->PlaysDailyPicture());
    Frames(10);
    Win();
    PlayerData& record = game->PlayerData();
    EXPECT_FALSE(record.IsThemeUnlocked("Last"));
    EXPECT_FALSE(store->HasKey(PreferenceKeys::UnlockedLevels("Last")));
    EXPECT_EQ(store->GetString(PreferenceKeys::UNLOCKED_THEMES), themesBefore);
    // Still the four lessons: the gift is not counted.
    EXPECT_EQ(record.finishedCount, 4);
    EXPECT_FALSE(EventSent("level_finish_Last0"));
    EXPECT_EQ(store->GetInt(Game::THEME_KEY), 0);
    EXPECT_EQ(store->GetInt(Game::PICTURE_KEY), 3);
    EXPECT_EQ(game->Streak().Shown(LAST_0_DAY), 1);
    EXPECT_TRUE(game->Streak().IsWonOn(LAST_0_DAY));
    EXPECT_TRUE(EventSent("daily_win"));

    game->Next();
    EXPECT_FALSE(game->PlaysDailyPicture());
    EXPECT_EQ(game->CurrentThemeId(), 0);
    EXPECT_EQ(game->CurrentPictureId(), 4);
    Win();
    // An ordinary win moves the resume point on from 3 to 4 and adds nothing to the streak.
    EXPECT_EQ(store->GetInt(Game::PICTURE_KEY), 4);
    EXPECT_EQ(game->Streak().Shown(LAST_0_DAY), 1);
}

TEST_F(DailyPlayTest, AnOpenThemesPictureCountsAsAFinishAndTheStreakOnceADay) {
    LaunchOn(SEA_LIFE_0_DAY);
    game->StartDailyPicture();
    ASSERT_EQ(game->CurrentThemeId(), 1);
    ASSERT_EQ(game->CurrentPictureId(), 0);
    Win();
    EXPECT_TRUE(game->PlayerData().IsLevelFinished("Sea Life", 0));
    EXPECT_EQ(game->PlayerData().finishedCount, 5);
    EXPECT_EQ(store->GetInt(Game::PICTURE_KEY), 3);
    game->StartDailyPicture();
    Win();
    EXPECT_EQ(game->Streak().Shown(SEA_LIFE_0_DAY), 1);

    // The next day, after a relaunch, the streak is alive and grows with that day's picture.
    const CalendarDay nextDay = SEA_LIFE_0_DAY + 1;
    LaunchOn(nextDay);
    // The win of the day before keeps the streak at 1 although this day is not won yet; its own
    // win then makes 2.
    EXPECT_EQ(game->Streak().Shown(nextDay), 1);
    EXPECT_FALSE(game->Streak().IsWonOn(nextDay));
    game->StartDailyPicture();
    ASSERT_TRUE(game->PlaysDailyPicture());
    Win();
    EXPECT_EQ(game->Streak().Shown(nextDay), 2);
    EXPECT_EQ(store->GetInt(PreferenceKeys::DAILY_STREAK), 2);
}

TEST_F(DailyPlayTest, LeavingTheDailyPictureEndsItWhateverStartsNext) {
    LaunchOn(SEA_LIFE_0_DAY);
    game->StartDailyPicture();
    game->GoToMenu();
    EXPECT_FALSE(game->PlaysDailyPicture());
    // The menu can still tell where the player came from; the next StartGame clears it.
    EXPECT_TRUE(game->CameFromDailyPicture());
    game->StartGame(1, 2);
    EXPECT_FALSE(game->CameFromDailyPicture());
    Win();
    EXPECT_EQ(game->Streak().Shown(SEA_LIFE_0_DAY), 0);
    EXPECT_EQ(store->GetInt(Game::PICTURE_KEY), 2);
}

TEST_F(DailyPlayTest, APictureThatOwesAVideoIsAGiftToo) {
    Catalogue(CATALOGUE);
    // Sorted id 1 is Sea Life, whose picture 0 is the daily one on this day. The controller points
    // at `sorted`, so the change is in place before the launch.
    sorted[1].pictures[0].unlockType = EPictureUnlockType::Ad;
    LaunchOn(SEA_LIFE_0_DAY);
    game->StartDailyPicture();
    Win();
    EXPECT_FALSE(game->PlayerData().IsLevelFinished("Sea Life", 0));
    EXPECT_EQ(game->Streak().Shown(SEA_LIFE_0_DAY), 1);
}

}  // namespace
}  // namespace vistaloom::testing
