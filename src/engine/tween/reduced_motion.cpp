/*
 * Keeps one process-wide flag; each Set also registers a reset to false with World before writing
 * it.
 */
#include "engine/tween/reduced_motion.hpp"

#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

bool reduced = false;

}  // namespace

bool ReducedMotion::IsOn() {
    return reduced;
}

void ReducedMotion::Set(bool on) {
    World::AddStaticReset(&reduced, [] { reduced = false; });
    reduced = on;
}

}  // namespace vistaloom
