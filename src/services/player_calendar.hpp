// The player's calendar day: the instant the connectivity checker's server last told (moved on by
// the real time since) when it has one, else the device's clock, read in the device's time zone.
// So the day turns at the player's own midnight online or off; a device clock set wrong only
// matters while no server time is known (see DailyStreak for a day that goes backwards).
#pragma once

#include "engine/scene/component.hpp"
#include "game/calendar.hpp"

namespace vistaloom {

class DeviceClock;
class InternetChecker;

class PlayerCalendar : public Component, public Calendar {
public:
    // Set in the scene. Without a checker the device's clock is all there is; without a device
    // clock the day is day 0.
    const InternetChecker* checker = nullptr;
    const DeviceClock* device = nullptr;

    CalendarDay Today() const override;
};

}  // namespace vistaloom
