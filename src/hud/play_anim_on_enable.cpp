/*
 * Restarts a scale and fade sequence on each enabling and restores full size and opacity on
 * disabling. Sequences are tied to this component, which lets KillTweensOf find them.
 */
#include "hud/play_anim_on_enable.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/tween/reduced_motion.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/canvas_group.hpp"

namespace vistaloom {

void PlayAnimOnEnable::OnEnable() {
    Transform& transform = GetTransform();
    // A tween left from an earlier showing would otherwise pull at the same scale and alpha.
    Sequence::KillTweensOf(this);
    std::shared_ptr<Sequence> show = Sequence::Create(this);
    if (ReducedMotion::IsOn()) {
        transform.SetLocalScale(glm::vec3(1.0f));
    } else {
        transform.SetLocalScale(glm::vec3(START_SCALE, START_SCALE, 1.0f));
        // Inserted at 0 like the fade, so both run side by side.
        show->Insert(0.0f, Tween::Scale(transform, glm::vec3(1.0f), SECONDS));
    }
    if (CanvasGroup* group = GetGameObject().GetComponent<CanvasGroup>()) {
        group->alpha = 0.0f;
        show->Insert(0.0f, group->TweenAlpha(1.0f, SECONDS));
    }
}

void PlayAnimOnEnable::OnDisable() {
    // Shown again later, the object starts over; hidden now, it keeps its full size.
    Sequence::KillTweensOf(this);
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (CanvasGroup* group = GetGameObject().GetComponent<CanvasGroup>()) {
        group->alpha = 1.0f;
    }
}

}  // namespace vistaloom
