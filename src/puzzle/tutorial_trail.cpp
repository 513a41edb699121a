/*
 * Plays a swipe hint as one sequence: wait, glide, fade, then hide the object. Awake picks up
 * colour access to the object's sprite, and Move fades through it when there is one.
 */
#include "puzzle/tutorial_trail.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/sequence.hpp"

namespace vistaloom {

void TutorialTrail::Awake() {
    if (auto* sprite = GetGameObject().GetComponent<SpriteRenderer>()) {
        runtime.spriteRenderer = ColorHook::Of(*sprite);
    }
}

void TutorialTrail::Move(glm::vec3 from, glm::vec3 to, float delay) {
    // The old stroke has to end before the object is repositioned, or its tweens would go on
    // moving the trail.
    Sequence::KillTweensOf(this);
    Transform& transform = GetTransform();
    transform.SetPosition(from);
    GetGameObject().SetActive(true);

    std::shared_ptr<Sequence> stroke = Sequence::Create(this);
    if (runtime.spriteRenderer) {
        const ColorHook sprite = runtime.spriteRenderer;
        // A finished stroke leaves alpha at 0, so a reused trail stays unseen during the delay and
        // appears only as the glide starts.
        stroke->InsertCallback(delay, [sprite] { sprite.SetAlpha(1.0f); });
    }
    stroke->Insert(delay, Tween::Move(transform, to, GLIDE_SECONDS));
    if (runtime.spriteRenderer) {
        stroke->Insert(delay + GLIDE_SECONDS,
                       Tween::Alpha(runtime.spriteRenderer.get, runtime.spriteRenderer.set, 0.0f,
                                    FADE_SECONDS, runtime.spriteRenderer.subject));
    } else {
        // Keeps the length equal without a sprite: either way the object hides at delay + 1.0 +
        // 0.4 seconds.
        stroke->AppendInterval(FADE_SECONDS);
    }
    GameObject* object = &GetGameObject();
    stroke->OnComplete([object] { object->SetActive(false); });
}

}  // namespace vistaloom
