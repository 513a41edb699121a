/*
 * Runs the rays' show-and-hide cycle, using the object's active flag as the record of whether they
 * are up. Awake clears it, FadeIn sets it, and Hide acts only while it is set. Both sequences are
 * created with `this` as owner, so one KillTweensOf call covers turn and fade.
 */
#include "puzzle/rays_animation.hpp"

#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/reduced_motion.hpp"
#include "engine/tween/sequence.hpp"

namespace vistaloom {

void RaysAnimation::Awake() {
    if (auto* sprite = GetGameObject().GetComponent<SpriteRenderer>()) {
        runtime.rays = ColorHook::Of(*sprite);
    }
    GetGameObject().SetActive(false);
}

void RaysAnimation::OnCloned(const CloneMap& map) {
    winParticle = map.Remap(winParticle);
}

void RaysAnimation::OnDestroy() {
    // The handler captures `this`, so it has to leave the event before this component is gone.
    if (runtime.nextEvent != nullptr) {
        runtime.nextEvent->Remove(runtime.nextHandle);
    }
}

void RaysAnimation::ListenToNext(Event<>& onNext) {
    // Dropping the earlier registration first keeps a repeated call from leaving two handlers
    // behind.
    if (runtime.nextEvent != nullptr) {
        runtime.nextEvent->Remove(runtime.nextHandle);
    }
    runtime.nextEvent = &onNext;
    runtime.nextHandle = onNext.Add([this] { Hide(); });
}

void RaysAnimation::FadeIn() {
    if (ReducedMotion::IsOn()) {
        Hide();
        return;
    }
    // A win after a restart finds the rays still turning: one turn at a time.
    Sequence::KillTweensOf(this);
    if (winParticle != nullptr) {
        winParticle->Play();
    }
    if (runtime.rays) {
        // Reset before the object is shown, so a repeated win fades from zero again.
        runtime.rays.SetAlpha(0.0f);
    }
    GetGameObject().SetActive(true);

    Transform* transform = &GetTransform();
    std::shared_ptr<Sequence> turn = Sequence::Create(this);
    // The interval only gives the loop a length; the turning happens per update.
    turn->AppendInterval(1.0f).SetLoops(-1).OnUpdate([transform] {
        // A 0.02 s frame adds 0.1 degree, so a full turn takes 72 seconds.
        transform->Rotate({0.0f, 0.0f, TURN_DEGREES_PER_SECOND * Time::DeltaTime()});
    });
    if (runtime.rays) {
        // The fade needs its own sequence: inside the endlessly looping one it would not play just
        // once.
        Sequence::Create(this)->Insert(0.0f, Tween::Alpha(runtime.rays.get, runtime.rays.set, 1.0f,
                                                          FADE_SECONDS, runtime.rays.subject));
    }
}

void RaysAnimation::Hide() {
    if (GetGameObject().ActiveSelf()) {
        Sequence::KillTweensOf(this);
        GetGameObject().SetActive(false);
    }
}

}  // namespace vistaloom
