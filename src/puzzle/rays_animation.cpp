#include "puzzle/rays_animation.hpp"

#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/sequence.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {

RaysAnimation::RaysAnimation(const RaysAnimation& other)
    : Cloneable<RaysAnimation>(other), winParticle(other.winParticle) {}

void RaysAnimation::Awake() {
    if (auto* sprite = GetGameObject().GetComponent<SpriteRenderer>()) {
        rays = ColorHook::Of(*sprite);
    }
    winHandle = PlayerInputs::OnWin.Add([this] { FadeIn(); });
    GetGameObject().SetActive(false);
}

void RaysAnimation::OnDestroy() {
    PlayerInputs::OnWin.Remove(winHandle);
    if (nextEvent != nullptr) {
        nextEvent->Remove(nextHandle);
    }
}

void RaysAnimation::ListenToNext(Event<>& onNext) {
    if (nextEvent != nullptr) {
        nextEvent->Remove(nextHandle);
    }
    nextEvent = &onNext;
    nextHandle = onNext.Add([this] { Hide(); });
}

void RaysAnimation::FadeIn() {
    if (winParticle != nullptr) {
        winParticle->Play();
    }
    if (rays) {
        rays.SetAlpha(0.0f);
    }
    GetGameObject().SetActive(true);

    Transform* transform = &GetTransform();
    std::shared_ptr<Sequence> turn = Sequence::Create(this);
    // The interval only gives the loop a length; the turning happens per update.
    turn->AppendInterval(1.0f).SetLoops(-1).OnUpdate([transform] {
        transform->Rotate({0.0f, 0.0f, TURN_DEGREES_PER_SECOND * Time::DeltaTime()});
    });
    if (rays) {
        Sequence::Create(this)->Insert(
            0.0f, Tween::Alpha(rays.get, rays.set, 1.0f, FADE_SECONDS, rays.subject));
    }
}

void RaysAnimation::Hide() {
    if (GetGameObject().ActiveSelf()) {
        Sequence::KillTweensOf(this);
        GetGameObject().SetActive(false);
    }
}

}  // namespace vistaloom
