/*
 * Settles on one UTC instant, then shifts it to local time.
 */
#include "services/player_calendar.hpp"

#include "platform/device_clock.hpp"
#include "services/internet_checker.hpp"

namespace vistaloom {

CalendarDay PlayerCalendar::Today() const {
    if (device == nullptr) {
        return CalendarDay();
    }
    std::optional<ServerDate::Seconds> server;
    if (checker != nullptr) {
        server = checker->ServerTimeNow();
    }
    const DeviceClock::Seconds now = server ? *server : device->NowUtc();
    // The offset is looked up for the chosen instant, so a daylight saving change follows that
    // instant too.
    return CalendarDay::OfLocalSeconds(now + device->UtcOffsetAt(now));
}

}  // namespace vistaloom
