/*
 * Checks how CalendarDay turns dates into day counts and labels, then the streak that DailyStreak
 * keeps in the preferences. The table test replays wins into an empty store and compares the
 * streak shown today with the stored one. The two can differ: a missed day shows 0 but leaves the
 * stored number alone until the next win.
 */
#include "progress/daily_streak.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_preferences.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom {
namespace {

const CalendarDay CHRISTMAS_EVE = CalendarDay::FromDate(2026, 12, 24);

TEST(CalendarDayTest, DatesRoundTripAndReadAsTheCardShowsThem) {
    EXPECT_EQ(CalendarDay::FromDate(1970, 1, 1).DaysSinceEpoch(), 0);
    // 2000 is divisible by 400 and has a February 29, hence 2 days; 2100 is divisible by 100 only
    // and has none, hence 1.
    EXPECT_EQ(CalendarDay::FromDate(2000, 3, 1) - CalendarDay::FromDate(2000, 2, 28), 2);
    EXPECT_EQ(CalendarDay::FromDate(2100, 3, 1) - CalendarDay::FromDate(2100, 2, 28), 1);
    // 56 years of 365 days plus 14 leap days make 20454 for January 1, 2026, and December 24 is
    // 357 days later.
    EXPECT_EQ(CHRISTMAS_EVE.DaysSinceEpoch(), 20811);
    EXPECT_EQ(CHRISTMAS_EVE.ShortLabel(), "Dec 24");
    EXPECT_EQ((CHRISTMAS_EVE + 8).ShortLabel(), "Jan 1");
    EXPECT_EQ((CHRISTMAS_EVE + 8).Year(), 2027);
    const CalendarDay leap = CalendarDay::FromDate(2024, 2, 29);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    // A second before midnight of 1970-01-01 belongs to the day before.
    EXPECT_EQ(CalendarDay::OfLocalSeconds(-1).ShortLabel(), "Dec 31");
    // The last second of day 0. Plain integer division by 86400 gives 0 both here and for -1, so
    // negative times need rounding down.
    EXPECT_EQ(CalendarDay::OfLocalSeconds(86399).DaysSinceEpoch(), 0);
}

struct StreakCase {
    std::string name;
    // Wins, as days from Christmas Eve, in the order played.
    std::vector<int> wins;
    // Looked at on this day.
    int today;
    int shown;
    bool wonToday;
    int storedStreak;
};

TEST(DailyStreakTest, FollowsTheTable) {
    // A win on the day after the last one adds 1, the same day or one day back changes nothing,
    // and other gaps restart at 1. For wins 0, 1, 0, 2 the streak goes 1, 2, 2, 3: the step back
    // keeps day 1 as the last day, so day 2 still follows it.
    const std::vector<StreakCase> cases = {
        {"never played", {}, 0, 0, false, 0},
        {"one win, same day", {0}, 0, 1, true, 1},
        {"one win, next day: still alive", {0}, 1, 1, false, 1},
        {"consecutive days grow", {0, 1, 2}, 2, 3, true, 3},
        {"twice the same day counts once", {0, 1, 1}, 1, 2, true, 2},
        {"a missed day shows broken", {0, 1}, 3, 0, false, 2},
        {"a win after a missed day restarts at 1", {0, 1, 3}, 3, 1, true, 1},
        {"one day back: kept, never grown", {0, 1, 0}, 0, 2, false, 2},
        {"far back: broken, a win restarts from there", {0, 1, -5}, -5, 1, true, 1},
        {"far back without a win shows broken", {0, 1}, -5, 0, false, 2},
        {"back then forward again continues", {0, 1, 0, 2}, 2, 3, true, 3},
    };
    for (const StreakCase& row : cases) {
        SCOPED_TRACE(row.name);
        MemoryPreferences store;
        DailyStreak streak(store);
        for (int day : row.wins) {
            streak.RecordWin(CHRISTMAS_EVE + day);
        }
        const CalendarDay today = CHRISTMAS_EVE + row.today;
        EXPECT_EQ(streak.Shown(today), row.shown);
        EXPECT_EQ(streak.IsWonOn(today), row.wonToday);
        EXPECT_EQ(store.GetInt(PreferenceKeys::DAILY_STREAK, 0), row.storedStreak);
        // Another record over the same store (a relaunch) reads the same.
        EXPECT_EQ(DailyStreak(store).Shown(today), row.shown);
    }
}

TEST(DailyStreakTest, ADamagedStreakReadsAsNone) {
    MemoryPreferences store;
    store.SetInt(PreferenceKeys::DAILY_STREAK, -4);
    store.SetInt(PreferenceKeys::DAILY_LAST_DAY, static_cast<int>(CHRISTMAS_EVE.DaysSinceEpoch()));
    DailyStreak streak(store);
    EXPECT_EQ(streak.Shown(CHRISTMAS_EVE), 0);
    EXPECT_FALSE(streak.IsWonOn(CHRISTMAS_EVE));
    // The stored last day is this same day, so a win would count as a repeat if the damaged streak
    // were not first taken as none.
    EXPECT_EQ(streak.RecordWin(CHRISTMAS_EVE), 1);
    EXPECT_EQ(streak.Shown(CHRISTMAS_EVE + 1), 1);
}

}  // namespace
}  // namespace vistaloom
