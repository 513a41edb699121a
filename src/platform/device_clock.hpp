// The device's own clock and time zone: what "now" is when no server has said, and which
// calendar day an instant falls on for this player. SystemDeviceClock reads the system;
// FakeDeviceClock is set by tests.
#pragma once

#include <cstdint>

namespace vistaloom {

class DeviceClock {
public:
    // Seconds since 1970-01-01 00:00:00 UTC.
    using Seconds = std::int64_t;

    virtual ~DeviceClock() = default;

    // Now, by the device's clock.
    virtual Seconds NowUtc() const = 0;
    // How far the device's time zone is ahead of UTC at that instant, summer time included.
    virtual Seconds UtcOffsetAt(Seconds utc) const = 0;
};

// The system clock and the system's time zone (in a browser, the browser's).
class SystemDeviceClock : public DeviceClock {
public:
    Seconds NowUtc() const override;
    Seconds UtcOffsetAt(Seconds utc) const override;
};

// The test double: answers what the test set.
class FakeDeviceClock : public DeviceClock {
public:
    FakeDeviceClock() = default;
    explicit FakeDeviceClock(Seconds nowUtc) : now(nowUtc) {}

    Seconds now = 0;
    Seconds utcOffset = 0;

    Seconds NowUtc() const override { return now; }
    Seconds UtcOffsetAt(Seconds) const override { return utcOffset; }
};

}  // namespace vistaloom
