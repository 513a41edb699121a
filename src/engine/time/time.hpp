// Static view of the current world's clock, for game code. With no current world every value
// is 0, except FixedDeltaTime and TimeScale (1).
#pragma once

namespace vistaloom {

class Time {
public:
    // Game time step of this frame, seconds; equals FixedDeltaTime inside FixedUpdate.
    static float DeltaTime();
    // Length of a fixed step, seconds (0.02).
    static float FixedDeltaTime();
    // Game time since start, seconds (the fixed step's time inside FixedUpdate).
    static float TimeSinceStart();
    // Real time since start, seconds; in a stepped world it advances by the stepped frame times.
    static float RealtimeSinceStartup();
    // Real time step of this frame, seconds.
    static float UnscaledDeltaTime();
    // Frames begun so far (1 during the first frame).
    static long FrameCount();
    // Game time per real time.
    static float TimeScale();
    // Sets game time per real time on the current world.
    static void SetTimeScale(float scale);
};

}  // namespace vistaloom
