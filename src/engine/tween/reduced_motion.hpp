// The player's wish for less motion on screen. While it is on, animations that only decorate
// leave their motion out: no turning rays or bursts of particles, no pulses, no spinning, and
// what grows in fades in instead. The settings screen sets it; the animations read it each time
// they start. Off in a new world.
#pragma once

namespace vistaloom {

class ReducedMotion {
public:
    ReducedMotion() = delete;

    static bool IsOn();
    static void Set(bool on);
};

}  // namespace vistaloom
