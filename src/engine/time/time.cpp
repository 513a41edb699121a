/*
 * Forwards static time queries to the clock of the current world, narrowing its doubles to float.
 * Without a world, times and counts read 0, the scale reads 1 and setting it does nothing.
 */
#include "engine/time/time.hpp"

#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

// Looked up anew on each call, since the current world can change or end between calls.
const GameClock* Clock() {
    World* world = World::Current();
    return world != nullptr ? &world->Clock() : nullptr;
}

}  // namespace

float Time::DeltaTime() {
    return Clock() ? static_cast<float>(Clock()->deltaTime) : 0.0f;
}

float Time::FixedDeltaTime() {
    return static_cast<float>(GameClock::FIXED_STEP);
}

float Time::TimeSinceStart() {
    return Clock() ? static_cast<float>(Clock()->time) : 0.0f;
}

float Time::RealtimeSinceStartup() {
    return Clock() ? static_cast<float>(Clock()->realtime) : 0.0f;
}

float Time::UnscaledDeltaTime() {
    return Clock() ? static_cast<float>(Clock()->unscaledDeltaTime) : 0.0f;
}

long Time::FrameCount() {
    return Clock() ? Clock()->frameCount : 0;
}

float Time::TimeScale() {
    return Clock() ? static_cast<float>(Clock()->timeScale) : 1.0f;
}

void Time::SetTimeScale(float scale) {
    if (World* world = World::Current()) {
        world->SetTimeScale(scale);
    }
}

}  // namespace vistaloom
