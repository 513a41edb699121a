#include "platform/device_clock.hpp"

#include <chrono>
#include <ctime>

namespace vistaloom {

DeviceClock::Seconds SystemDeviceClock::NowUtc() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

DeviceClock::Seconds SystemDeviceClock::UtcOffsetAt(Seconds utc) const {
    const std::time_t instant = static_cast<std::time_t>(utc);
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr) {
        return 0;
    }
    // The local wall-clock time read back as if it were UTC differs from the instant by the
    // zone's offset.
    return static_cast<Seconds>(timegm(&local)) - utc;
}

}  // namespace vistaloom
