// The lesson hint: a small sprite that glides across the picture in the direction of the swipe
// the player has to make (1 s), then fades (0.4 s) and hides. One per run, created from a
// template on the first lesson intro; hidden between strokes.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"
#include "puzzle/color_hook.hpp"

namespace vistaloom {

class TutorialTrail : public Cloneable<TutorialTrail> {
public:
    // Seconds the trail glides from start to end.
    static constexpr float GLIDE_SECONDS = 1.0f;
    // Seconds the trail fades out after gliding.
    static constexpr float FADE_SECONDS = 0.4f;

    // One stroke from world point `from` to `to`, starting after `delay` seconds; replaces a
    // running stroke.
    void Move(glm::vec3 from, glm::vec3 to, float delay);

protected:
    void Awake() override;

private:
    // A copy takes its sprite from its own object, not from the original's.
    struct Runtime {
        // Colour access of the trail's sprite, taken from the own object's sprite renderer when
        // created. Its alpha is animated.
        ColorHook spriteRenderer;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
