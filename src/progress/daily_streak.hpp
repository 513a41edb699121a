// The run of consecutive days on which the player won the day's picture, kept in the preference
// store under keys of its own (PreferenceKeys::DAILY_STREAK, DAILY_LAST_DAY) and read from it
// every time, so a relaunch or a second scene sees the same run.
//
// Where the last counted day D stands from today T:
//   T = D       won today: a second win changes nothing (once a day);
//   T = D + 1   alive: a win grows the streak;
//   T > D + 1   broken (a day was missed): shown as 0, a win restarts it at 1;
//   T = D - 1   the clock is a day behind the day counted (server and device disagreeing around
//               midnight, or a time zone change): alive, and a win changes nothing;
//   T < D - 1   the clock went far back, or D came from a clock set in the future: D cannot be
//               trusted, so the run is shown broken and a win restarts it at 1 from T. Waiting
//               for the clock to reach D again could hold a streak frozen for years.
// A clock moved backwards never grows the streak.
#pragma once

#include <optional>

#include "platform/preferences.hpp"
#include "progress/calendar_day.hpp"

namespace vistaloom {

class DailyStreak {
public:
    // The store must outlive the streak.
    explicit DailyStreak(Preferences& preferences) : store(preferences) {}

    // The streak as the player sees it today: the stored run while it is alive, 0 once broken.
    int Shown(CalendarDay today) const;
    // True when today's win is already counted.
    bool IsWonOn(CalendarDay today) const;
    // Counts a win of today's picture, in one group of the store; returns the streak shown after.
    int RecordWin(CalendarDay today);

private:
    std::optional<CalendarDay> LastDay() const;
    int StoredStreak() const;
    // The streak is alive on `today`: a win today keeps or grows it.
    bool IsAlive(CalendarDay today) const;

    Preferences& store;
};

}  // namespace vistaloom
