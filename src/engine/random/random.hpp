// The one global random generator. A xorshift128 generator seeded through a fixed integer mixing,
// with the float and integer mappings done here, so a seed gives the same sequence on every
// platform and standard library. It starts as seed 0, and World::ResetStatics puts it back there.
#pragma once

#include <cstdint>

namespace vistaloom {

class Random {
public:
    // The generator's four words; save and restore to replay a stretch of draws.
    struct State {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::uint32_t z = 0;
        std::uint32_t w = 0;
    };

    // Reseeds the global generator; the same seed always gives the same sequence.
    static void InitState(int seed);
    // A float in [a, b], both ends included (a > b is allowed and mirrors the range).
    static float Range(float a, float b);
    // An int in [a, b) (b excluded); returns a when a == b; for a > b gives (b, a].
    static int Range(int a, int b);
    // A float in [0, 1], both ends included.
    static float Value();
    // Current generator state.
    static State GetState();
    // Replaces the generator state (an all-zero state is replaced by the state of seed 0).
    static void SetState(const State& state);
    // Milliseconds since the system started, wrapped to int; used to seed from the tick count.
    static int TickCount();
    // A seed from the wall clock's nanoseconds, different at every launch.
    static int ClockSeed();

private:
    static std::uint32_t NextUInt();
};

}  // namespace vistaloom
