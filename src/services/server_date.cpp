/*
 * Turns a date header into seconds since 1970 and such seconds back into text. Parse cuts the
 * header and walks it with a Reader, whose first failure sticks, so the result needs checking just
 * once at the end. The fields then go through DaysFromCivil, and the day number also serves to
 * verify the weekday. Format takes the opposite path through CivilFromDays. Both conversions use
 * years that start in March, which puts the leap day last.
 */
#include "services/server_date.hpp"

#include <strings.h>

#include <array>
#include <cstdio>

namespace vistaloom {
namespace {

constexpr std::array<const char*, 7> DAY_NAMES = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> MONTH_NAMES = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* GMT = "GMT";
constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Days from 1970-01-01 to the given proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // January and February belong to the year before, as its last two months. For 1994-11-15 the
    // year stays 1994, era is 4, yearOfEra 394, dayOfYear 259 and dayOfEra 144164, which gives day
    // 9084.
    year -= month <= 2 ? 1 : 0;
    // Integer division rounds towards zero, so negative years are moved down first to land in the
    // era below.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil: day 9084 gives era 4, yearOfEra 394, dayOfYear 259 and
// shiftedMonth 8, hence 15 November 1994.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = static_cast<int>(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = static_cast<int>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table directly.
int DaysInMonth(int year, int month) {
    constexpr std::array<int, 12> DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : DAYS[static_cast<std::size_t>(month - 1)];
}

// Reads the text left to right; every step fails once one has.
class Reader {
public:
    explicit Reader(const std::string& source) : text(source) {}

    // Text left over counts as a failure, just as a failed step does.
    bool Ok() const { return ok && position == text.size(); }

    void Literal(const char* expected) {
        for (const char* c = expected; *c != '\0'; ++c) {
            if (!ok || position >= text.size() || text[position] != *c) {
                ok = false;
                return;
            }
            ++position;
        }
    }

    // Takes exactly `count` digits, with no sign or padding: "7" followed by a space fails where
    // two digits are due.
    int Digits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!ok || position >= text.size() || text[position] < '0' || text[position] > '9') {
                ok = false;
                return 0;
            }
            value = value * 10 + (text[position++] - '0');
        }
        return value;
    }

    // Index of the name (compared without regard to case) at the reading position.
    template <std::size_t N>
    int Name(const std::array<const char*, N>& names) {
        constexpr std::size_t LENGTH = 3;
        if (ok && position + LENGTH <= text.size()) {
            for (std::size_t i = 0; i < N; ++i) {
                if (strncasecmp(text.c_str() + position, names[i], LENGTH) == 0) {
                    position += LENGTH;
                    return static_cast<int>(i);
                }
            }
        }
        ok = false;
        return 0;
    }

private:
    // Held by reference, so the string must outlive the reader; Parse keeps its cut text in a
    // local for this.
    const std::string& text;
    std::size_t position = 0;
    bool ok = true;
};

}  // namespace

std::optional<ServerDate::Seconds> ServerDate::Parse(const std::string& header) {
    const std::size_t gmt = header.find(GMT);
    if (gmt == std::string::npos) {
        return std::nullopt;
    }
    const std::string cut = header.substr(0, gmt) + GMT;
    Reader reader(cut);
    const int weekday = reader.Name(DAY_NAMES);
    reader.Literal(", ");
    const int day = reader.Digits(2);
    reader.Literal(" ");
    const int month = reader.Name(MONTH_NAMES) + 1;
    reader.Literal(" ");
    const int year = reader.Digits(4);
    reader.Literal(" ");
    const int hour = reader.Digits(2);
    reader.Literal(":");
    const int minute = reader.Digits(2);
    reader.Literal(":");
    const int second = reader.Digits(2);
    reader.Literal(" ");
    reader.Literal(GMT);
    // Ok comes first because failed reads hand back zeros, which could pass for real values. A
    // leap second (60) is refused.
    if (!reader.Ok() || year < 1 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    // Day 9084 leaves 5 when divided by 7, and (5 + 7 + 4) % 7 is 2, "Tue". The added 7 keeps the
    // index from going negative for dates before 1970.
    const std::int64_t days = DaysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday.
    const int actualWeekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    if (actualWeekday != weekday) {
        return std::nullopt;
    }
    return days * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
}

std::string ServerDate::Format(Seconds utc) {
    std::int64_t days = utc / SECONDS_PER_DAY;
    std::int64_t rest = utc % SECONDS_PER_DAY;
    // Times before 1970 leave a negative remainder, so a day is borrowed: -1 becomes day -1 with
    // 86399 seconds, "12/31/1969 23:59:59".
    if (rest < 0) {
        rest += SECONDS_PER_DAY;
        --days;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days, year, month, day);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year,
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return text;
}

}  // namespace vistaloom
