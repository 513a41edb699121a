// The time values of one world: game time (scaled), real time, the fixed step and the frame count.
// The world advances it; Time reads it; timed sequences and tweens wait on it.
#pragma once

namespace vistaloom {

struct GameClock {
    // Length of one fixed step, seconds.
    static constexpr double FIXED_STEP = 0.02;

    double time = 0.0;  // game time since start, seconds (at the current fixed step inside one)
    double frameTime = 0.0;  // game time at the current frame, seconds
    double fixedTime = 0.0;  // game time at the last fixed step, seconds
    double realtime = 0.0;   // unscaled time since start, seconds
    double deltaTime = 0.0;  // current frame's game time step, seconds (fixed step inside one)
    double unscaledDeltaTime = 0.0;  // current frame's unscaled step, seconds
    double timeScale = 1.0;          // game time per real time
    long frameCount = 0;             // frames begun so far
    long fixedStepCount = 0;         // fixed steps begun so far
};

}  // namespace vistaloom
