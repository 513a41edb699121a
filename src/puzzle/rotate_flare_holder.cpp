/*
 * Spins its object at a rate independent of frame length.
 */
#include "puzzle/rotate_flare_holder.hpp"

#include "engine/scene/transform.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/reduced_motion.hpp"

namespace vistaloom {

void RotateFlareHolder::Update() {
    if (ReducedMotion::IsOn()) {
        return;
    }
    const float dt = Time::DeltaTime();
    Transform& transform = GetTransform();
    // Order matters, as each turn moves the axes of the next; 0.02 s gives -1.2, -0.6 and -0.24
    // degrees.
    transform.Rotate({0.0f, -60.0f * dt, 0.0f});
    transform.Rotate({-30.0f * dt, 0.0f, 0.0f});
    transform.Rotate({0.0f, 0.0f, -12.0f * dt});
}

}  // namespace vistaloom
