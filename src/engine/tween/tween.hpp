// One interpolation over a duration, to be placed in a Sequence. Start values are read when the
// sequence's playhead first reaches the tween, so tweens appended one after another chain.
// Builders below make tweens of transform position, scale and rotation (rotation takes the
// shortest way, by slerp), and of any float, colour or alpha through a getter / setter pair.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/tween/ease.hpp"

namespace vistaloom {

class Transform;

class Tween {
public:
    // Reads the start values (called once, when the tween starts).
    using StartFn = std::function<void()>;
    // Applies eased progress in [0, 1].
    using ApplyFn = std::function<void(float)>;

    Tween() = default;
    // A tween of `seconds` that calls start once and then apply with eased progress. `subject`
    // is what it writes to (a Transform, a widget), so the sequence dies with that object.
    Tween(float seconds, StartFn start, ApplyFn apply, const void* subject = nullptr);

    // Uses another easing curve.
    Tween& SetEase(EEase value) {
        ease = value;
        return *this;
    }
    // Length, seconds.
    float Duration() const { return duration; }

    // World position to `to`.
    static Tween Move(Transform& transform, glm::vec3 to, float seconds);
    // Local position to `to`.
    static Tween LocalMove(Transform& transform, glm::vec3 to, float seconds);
    // Local scale to `to`.
    static Tween Scale(Transform& transform, glm::vec3 to, float seconds);
    // World rotation to `to`, the shortest way.
    static Tween Rotate(Transform& transform, glm::quat to, float seconds);
    // World rotation to Euler angles `degrees`, the shortest way.
    static Tween Rotate(Transform& transform, glm::vec3 degrees, float seconds);
    // Local rotation to `to`, the shortest way.
    static Tween LocalRotate(Transform& transform, glm::quat to, float seconds);
    // Local rotation to Euler angles `degrees`, the shortest way.
    static Tween LocalRotate(Transform& transform, glm::vec3 degrees, float seconds);
    // Any float from get() to `to` through set.
    static Tween Float(std::function<float()> get, std::function<void(float)> set, float to,
                       float seconds, const void* subject = nullptr);
    // An RGBA colour (components 0..1) from get() to `to` through set.
    static Tween Color(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                       glm::vec4 to, float seconds, const void* subject = nullptr);
    // The alpha of an RGBA colour to `to`, keeping its red, green and blue.
    static Tween Alpha(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, float to,
                       float seconds, const void* subject = nullptr);

private:
    friend class Sequence;

    float duration = 0.0f;
    EEase ease = DEFAULT_EASE;
    StartFn start;
    ApplyFn apply;
    const void* subject = nullptr;
};

}  // namespace vistaloom
