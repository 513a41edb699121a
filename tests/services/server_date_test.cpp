/*
 * Pins down how a Date header becomes seconds since 1970 and how such seconds are written as text.
 * Parse is strict about the layout: a header in another form gives nullopt, not a guessed or
 * corrected time.
 */
#include "services/server_date.hpp"

#include <gtest/gtest.h>

namespace vistaloom {
namespace {

TEST(ServerDateTest, ReadsTheDateHeaderExactlyAndInUtc) {
    // 9084 days of 86400 s, plus 29551 s for 08:12:31.
    constexpr ServerDate::Seconds NOV_15_1994_081231 = 784887151;
    struct Case {
        const char* header;
        // Optional because 0 is a valid time, the start of 1970, and must differ from a refused
        // header.
        std::optional<ServerDate::Seconds> expected;
    };
    const Case cases[] = {
        {"Tue, 15 Nov 1994 08:12:31 GMT", NOV_15_1994_081231},
        {"Tue, 15 Nov 1994 08:12:31 GMT+02:00 (ignored)", NOV_15_1994_081231},
        {"tue, 15 nov 1994 08:12:31 GMT", NOV_15_1994_081231},  // names in any case
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
        {"Wed, 15 Nov 1994 08:12:31 GMT", std::nullopt},  // not the day of that date
        {"Tue, 15 Nov 1994 08:12:31", std::nullopt},      // no GMT
        {"Tue, 15 Nov 1994 08:12:31 UTC", std::nullopt},
        {"Tue, 5 Nov 1994 08:12:31 GMT", std::nullopt},  // two-digit day
        {"Tue,  15 Nov 1994 08:12:31 GMT", std::nullopt},
        {"Tue, 15 Nov 94 08:12:31 GMT", std::nullopt},
        {"Tue, 15 Nvb 1994 08:12:31 GMT", std::nullopt},
        {"Tue, 15 Nov 1994 24:00:00 GMT", std::nullopt},
        {"Fri, 29 Feb 2023 12:00:00 GMT", std::nullopt},  // not a leap year
        {"Tue, 15 Nov 1994 08:12:31GMT", std::nullopt},
        {"Tuesday, 15-Nov-94 08:12:31 GMT", std::nullopt},  // the old RFC 850 form
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the header to a failure message, as the cases share one expectation.
        SCOPED_TRACE(c.header);
        EXPECT_EQ(ServerDate::Parse(c.header), c.expected);
    }
}

TEST(ServerDateTest, WritesTheInvariantGeneralForm) {
    // Month before day, both padded to two digits, on a 24-hour clock.
    EXPECT_EQ(ServerDate::Format(784887151), "11/15/1994 08:12:31");
    EXPECT_EQ(ServerDate::Format(0), "01/01/1970 00:00:00");
    EXPECT_EQ(ServerDate::Format(1709251199), "02/29/2024 23:59:59");
}

}  // namespace
}  // namespace vistaloom
