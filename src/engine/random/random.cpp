#include "engine/random/random.hpp"

#include <algorithm>
#include <chrono>

#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

// Knuth's multiplier spreads one seed word over the four state words.
constexpr std::uint32_t SEED_MULTIPLIER = 1812433253u;

Random::State SeededState(int seed) {
    Random::State s;
    s.x = static_cast<std::uint32_t>(seed);
    s.y = s.x * SEED_MULTIPLIER + 1u;
    s.z = s.y * SEED_MULTIPLIER + 1u;
    s.w = s.z * SEED_MULTIPLIER + 1u;
    return s;
}

Random::State& GlobalState() {
    static Random::State state = SeededState(0);
    static const bool resetRegistered = [] {
        World::AddStaticReset(&state, [] { state = SeededState(0); });
        return true;
    }();
    (void)resetRegistered;
    return state;
}

}  // namespace

void Random::InitState(int seed) {
    GlobalState() = SeededState(seed);
}

std::uint32_t Random::NextUInt() {
    State& s = GlobalState();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

float Random::Value() {
    // 23 bits map exactly onto float steps, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float a, float b) {
    const float t = Value();
    // a + (b - a) rounds a hair short of b, or past it out of the range; the ends are the bounds.
    if (t >= 1.0f) {
        return b;
    }
    return std::clamp(a + (b - a) * t, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (a == b) {
        return a;
    }
    const std::uint32_t next = NextUInt();
    if (b > a) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
        return static_cast<int>(static_cast<std::int64_t>(a) + next % span);
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(a) - b);
    return static_cast<int>(static_cast<std::int64_t>(a) - next % span);
}

Random::State Random::GetState() {
    return GlobalState();
}

void Random::SetState(const State& state) {
    const bool allZero = state.x == 0 && state.y == 0 && state.z == 0 && state.w == 0;
    GlobalState() = allZero ? SeededState(0) : state;
}

int Random::ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    // Fold the high bits in, so launches a whole number of 2^32 ns apart still differ.
    const auto bits = static_cast<std::uint64_t>(ns);
    return static_cast<int>(static_cast<std::uint32_t>(bits ^ (bits >> 32)));
}

int Random::TickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

}  // namespace vistaloom
