/*
 * Combines the groups on an object with those on its ancestors by walking the parent links up to
 * the root on each call, so nothing is cached and a change to a group counts from the next query.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/scene/game_object.hpp"

namespace vistaloom {

Tween CanvasGroup::TweenAlpha(float to, float seconds) {
    // Both lambdas capture this, so they may only run while the group exists.
    return Tween::Float([this] { return alpha; }, [this](float a) { alpha = a; }, to, seconds,
                        static_cast<const Component*>(this));
}

float CanvasGroup::AlphaAt(const GameObject& object) {
    float product = 1.0f;
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        for (CanvasGroup* group : at->GetGameObject().GetComponents<CanvasGroup>()) {
            if (group->Enabled()) {
                // Nested groups multiply: 0.5 inside 0.5 gives 0.25, and with no enabled group the
                // result stays 1.
                product *= group->alpha;
            }
        }
    }
    return product;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        for (CanvasGroup* group : at->GetGameObject().GetComponents<CanvasGroup>()) {
            if (group->Enabled() && !group->interactable) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace vistaloom
