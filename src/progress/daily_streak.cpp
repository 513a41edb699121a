/*
 * Works out the daily streak from two stored values, the run's length and the last day counted.
 * IsAlive decides whether that run still holds on a given day, and both the shown number and the
 * effect of a win follow from it. Nothing is cached, so each call reads the store again.
 */
#include "progress/daily_streak.hpp"

#include <algorithm>

#include "progress/preference_keys.hpp"

namespace vistaloom {

int DailyStreak::Shown(CalendarDay today) const {
    return IsAlive(today) ? StoredStreak() : 0;
}

bool DailyStreak::IsWonOn(CalendarDay today) const {
    const std::optional<CalendarDay> last = LastDay();
    return last && *last == today && StoredStreak() > 0;
}

int DailyStreak::RecordWin(CalendarDay today) {
    const std::optional<CalendarDay> last = LastDay();
    const int streak = StoredStreak();
    // IsAlive is tested first because it is true only when LastDay has a value, which *last relies
    // on. With last day 100, a win on day 99 or 100 returns here and writes nothing.
    if (IsAlive(today) && *last >= today) {
        return streak;
    }
    const int grown = IsAlive(today) ? streak + 1 : 1;
    // The two keys belong together: a grown streak beside the old day would let the same day's win
    // count again.
    PreferencesGroup group(store);
    store.SetInt(PreferenceKeys::DAILY_STREAK, grown);
    store.SetInt(PreferenceKeys::DAILY_LAST_DAY, static_cast<int>(today.DaysSinceEpoch()));
    return grown;
}

std::optional<CalendarDay> DailyStreak::LastDay() const {
    if (!store.HasKey(PreferenceKeys::DAILY_LAST_DAY)) {
        return std::nullopt;
    }
    return CalendarDay(store.GetInt(PreferenceKeys::DAILY_LAST_DAY));
}

int DailyStreak::StoredStreak() const {
    // A negative stored number reads as 0, which IsAlive takes as no run, so the next win starts
    // at 1.
    return std::max(store.GetInt(PreferenceKeys::DAILY_STREAK, 0), 0);
}

bool DailyStreak::IsAlive(CalendarDay today) const {
    const std::optional<CalendarDay> last = LastDay();
    if (!last || StoredStreak() == 0) {
        return false;
    }
    const std::int64_t gap = today - *last;
    return gap >= -1 && gap <= 1;
}

}  // namespace vistaloom
