// Which calendar day it is for the player: the day of the daily picture and of its streak. The
// scene's calendar prefers the time a web server last told over the device's clock.
// FakeCalendar is set by tests.
#pragma once

#include "progress/calendar_day.hpp"

namespace vistaloom {

class Calendar {
public:
    virtual ~Calendar() = default;

    virtual CalendarDay Today() const = 0;
};

// The test double: answers what the test set.
class FakeCalendar : public Calendar {
public:
    CalendarDay today;

    CalendarDay Today() const override { return today; }
};

}  // namespace vistaloom
