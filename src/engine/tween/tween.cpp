/*
 * Builds tweens from a getter, a setter and a mixing function. Between joins them: its start
 * callback stores the current value when the playhead first arrives, and its apply callback mixes
 * from that value towards the target and writes the result. The transform builders differ only in
 * which property they read and write. Alpha has its own pair of callbacks because it must read the
 * colour again on each step.
 */
#include "engine/tween/tween.hpp"

#include <memory>
#include <utility>

#include "engine/math/rotation.hpp"
#include "engine/scene/transform.hpp"

namespace vistaloom {
namespace {

// A tween whose start value is read by `get` and which writes `set(mix(from, to, t))`.
template <class T, class Get, class Set, class Mix>
Tween Between(float seconds, Get get, Set set, T to, Mix mix, const void* subject) {
    // The start and apply callbacks are separate function objects, so the start value lives in
    // shared storage that both can reach. Copies of a Tween share it too.
    auto from = std::make_shared<T>();
    return Tween(
        seconds, [from, get] { *from = get(); },
        [from, set, to, mix](float t) { set(mix(*from, to, t)); }, subject);
}

glm::vec3 Lerp3(glm::vec3 a, glm::vec3 b, float t) {
    // Progress is not limited here: from 0 to 10, an overshooting ease of 1.1 gives 11.
    return a + (b - a) * t;
}

}  // namespace

// A negative or NaN length becomes 0, which the sequence plays as a jump to the end value.
Tween::Tween(float seconds, StartFn startFn, ApplyFn applyFn, const void* writes)
    : duration(seconds > 0.0f ? seconds : 0.0f),
      start(std::move(startFn)),
      apply(std::move(applyFn)),
      subject(writes) {}

Tween Tween::Move(Transform& transform, glm::vec3 to, float seconds) {
    // The callbacks keep this bare pointer, so the transform must outlive their last call. Passing
    // it as the subject as well lets TweenRunner::KillTouching find the sequence.
    Transform* t = &transform;
    return Between<glm::vec3>(
        seconds, [t] { return t->Position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, to, Lerp3,
        t);
}

Tween Tween::LocalMove(Transform& transform, glm::vec3 to, float seconds) {
    Transform* t = &transform;
    return Between<glm::vec3>(
        seconds, [t] { return t->LocalPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); },
        to, Lerp3, t);
}

Tween Tween::Scale(Transform& transform, glm::vec3 to, float seconds) {
    Transform* t = &transform;
    return Between<glm::vec3>(
        seconds, [t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, to,
        Lerp3, t);
}

Tween Tween::Rotate(Transform& transform, glm::quat to, float seconds) {
    Transform* t = &transform;
    return Between<glm::quat>(
        seconds, [t] { return t->Rotation(); }, [t](glm::quat q) { t->SetRotation(q); }, to, Slerp,
        t);
}

Tween Tween::Rotate(Transform& transform, glm::vec3 degrees, float seconds) {
    // The angles become one quaternion up front, so the count of turns is lost: from no rotation,
    // 270 degrees about an axis turns 90 the other way.
    return Rotate(transform, Euler(degrees), seconds);
}

Tween Tween::LocalRotate(Transform& transform, glm::quat to, float seconds) {
    Transform* t = &transform;
    return Between<glm::quat>(
        seconds, [t] { return t->LocalRotation(); }, [t](glm::quat q) { t->SetLocalRotation(q); },
        to, Slerp, t);
}

Tween Tween::LocalRotate(Transform& transform, glm::vec3 degrees, float seconds) {
    return LocalRotate(transform, Euler(degrees), seconds);
}

Tween Tween::Float(std::function<float()> get, std::function<void(float)> set, float to,
                   float seconds, const void* subject) {
    return Between<float>(
        seconds, std::move(get), std::move(set), to,
        [](float a, float b, float t) { return a + (b - a) * t; }, subject);
}

Tween Tween::Color(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to,
                   float seconds, const void* subject) {
    return Between<glm::vec4>(
        seconds, std::move(get), std::move(set), to,
        [](glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }, subject);
}

Tween Tween::Alpha(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, float to,
                   float seconds, const void* subject) {
    auto from = std::make_shared<float>(0.0f);
    return Tween(
        seconds, [from, get] { *from = get().a; },
        [from, get, set, to](float t) {
            // Only the alpha is interpolated. Red, green and blue come from the current colour, so
            // changes made to them while the tween runs are kept.
            glm::vec4 colour = get();
            colour.a = *from + (to - *from) * t;
            set(colour);
        },
        subject);
}

}  // namespace vistaloom
