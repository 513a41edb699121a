// A date on the calendar, with no time of day and no time zone: a count of days from
// 1970-01-01 (day 0). Consecutive dates are consecutive numbers, so a streak only compares them.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace vistaloom {

class CalendarDay {
public:
    using Seconds = std::int64_t;

    constexpr CalendarDay() = default;
    constexpr explicit CalendarDay(std::int64_t daysSinceEpoch) : number(daysSinceEpoch) {}

    // The day of a proleptic Gregorian date; month 1-12, day 1-31 (not checked against the month).
    static CalendarDay FromDate(int year, int month, int day);
    // The day a clock showing `localSeconds` (seconds since 1970-01-01 00:00 of its own zone) is
    // on.
    static CalendarDay OfLocalSeconds(Seconds localSeconds);

    constexpr std::int64_t DaysSinceEpoch() const { return number; }
    int Year() const;
    // 1-12.
    int Month() const;
    // 1-31.
    int Day() const;
    // The month's English abbreviation and the day: "Dec 24".
    std::string ShortLabel() const;

    constexpr CalendarDay operator+(std::int64_t days) const { return CalendarDay(number + days); }
    constexpr std::int64_t operator-(CalendarDay other) const { return number - other.number; }
    constexpr auto operator<=>(const CalendarDay&) const = default;

private:
    struct Date {
        int year;
        int month;
        int day;
    };
    Date ToDate() const;

    std::int64_t number = 0;
};

}  // namespace vistaloom
