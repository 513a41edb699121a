// The web's date header ("Tue, 15 Nov 1994 08:12:31 GMT") read as a point in UTC, and that
// point written in the invariant general form "11/15/1994 08:12:31".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vistaloom {

class ServerDate {
public:
    // Seconds since 1970-01-01 00:00:00 UTC.
    using Seconds = std::int64_t;

    // Reads a date header value: the text is cut after its first "GMT" (what follows is
    // ignored), then must be exactly "ddd, dd MMM yyyy HH:mm:ss GMT" with English day and month
    // abbreviations, a real calendar date and the day name of that date. Nothing otherwise.
    static std::optional<Seconds> Parse(const std::string& header);
    // "MM/dd/yyyy HH:mm:ss" of a UTC time.
    static std::string Format(Seconds utc);
};

}  // namespace vistaloom
