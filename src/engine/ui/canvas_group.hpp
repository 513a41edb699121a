// Fades and switches a whole panel: its alpha multiplies everything drawn below it, and it can
// make the panel ignore the pointer or turn its controls non-interactive (looks and all).
#pragma once

#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

namespace vistaloom {

class GameObject;

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1.0f;
    // False greys out and disables every control below.
    bool interactable = true;
    // False lets the pointer pass through the panel to what lies below.
    bool blocksRaycasts = true;

    // A tween of `alpha` to `to` over `seconds`.
    Tween TweenAlpha(float to, float seconds);

    // Product of the alphas of the enabled groups on `object` and above.
    static float AlphaAt(const GameObject& object);
    // False when an enabled group on `object` or above is not interactable.
    static bool InteractableAt(const GameObject& object);
};

}  // namespace vistaloom
