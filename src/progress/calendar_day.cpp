/*
 * Converts between a plain day count, with 1970-01-01 as 0, and a year, month and day. FromDate
 * goes one way and ToDate the other; the year, month, day and label are worked out afresh on each
 * call, since only the count is stored. Both directions share the same eras and March-based years,
 * so a constant changed in one needs the matching change in the other.
 */
#include "progress/calendar_day.hpp"

#include <array>

namespace vistaloom {
namespace {

constexpr CalendarDay::Seconds SECONDS_PER_DAY = 86400;

// Whole division rounding towards minus infinity, so times before 1970 land on their own day.
constexpr std::int64_t FloorDivide(std::int64_t value, std::int64_t by) {
    const std::int64_t quotient = value / by;
    // C++ division truncates towards zero: -1 / 86400 is 0 with remainder -1, and the differing
    // signs lower it to -1, the day before 1970-01-01.
    return (value % by != 0 && (value < 0) != (by < 0)) ? quotient - 1 : quotient;
}

}  // namespace

// The civil-date conversions count in 400-year eras of 146097 days, whose years start in March
// so that the leap day falls at the end of a year.
CalendarDay CalendarDay::FromDate(int year, int month, int day) {
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDivide(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61, 92 for
    // March to June.
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Shifts the origin from 0000-03-01 to 1970-01-01, which has era 4 and dayOfEra 135080: 584388
    // + 135080 - 719468 = 0.
    return CalendarDay(era * 146097 + dayOfEra - 719468);
}

CalendarDay CalendarDay::OfLocalSeconds(Seconds localSeconds) {
    return CalendarDay(FloorDivide(localSeconds, SECONDS_PER_DAY));
}

CalendarDay::Date CalendarDay::ToDate() const {
    const std::int64_t z = number + 719468;
    const std::int64_t era = FloorDivide(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // The leap days are taken out before dividing, so the last day of a long year stays in it:
    // dayOfEra 1460 gives (1460 - 1) / 365 = 3, not 4.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverse of the month formula in FromDate: dayOfYear 31 gives (155 + 2) / 153 = 1, which is
    // April, and then day 31 - 31 + 1 = 1.
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int CalendarDay::Year() const {
    return ToDate().year;
}

int CalendarDay::Month() const {
    return ToDate().month;
}

int CalendarDay::Day() const {
    return ToDate().day;
}

std::string CalendarDay::ShortLabel() const {
    static constexpr std::array<const char*, 12> MONTHS = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const Date date = ToDate();
    return std::string(MONTHS[static_cast<std::size_t>(date.month - 1)]) + " " +
           std::to_string(date.day);
}

}  // namespace vistaloom
