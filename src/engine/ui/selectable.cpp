/*
 * Derives a control's state afresh from its flags and the held pointer, and eases the shown tint
 * towards that state's tint on every Update. Nothing has to report a state change, so a canvas
 * group switched above the control shows by itself.
 */
#include "engine/ui/selectable.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas_group.hpp"

namespace vistaloom {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetGameObject());
}

Selectable::EState Selectable::State() const {
    // Tested before the press, so a control that stops being interactable while held looks
    // disabled.
    if (!IsInteractable()) {
        return EState::Disabled;
    }
    return runtime.pressed ? EState::Pressed : EState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData& event) {
    (void)event;
    runtime.pressed = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData& event) {
    (void)event;
    runtime.pressed = false;
}

void Selectable::OnEnable() {
    // Shows the tint without a fade, so a control does not appear in a stale colour.
    ShowState(true);
}

void Selectable::OnDisable() {
    // Otherwise a control disabled under a finger would come back pressed.
    runtime.pressed = false;
    // A disabled component still shows the disabled look (a Locked gallery button, say).
    if (targetGraphic != nullptr) {
        targetGraphic->SetTint(disabledTint);
    }
    runtime.shownTint = disabledTint;
}

void Selectable::Update() {
    ShowState(false);
}

void Selectable::ShowState(bool instant) {
    glm::vec4 target = normalTint;
    switch (State()) {
        case EState::Normal:
            target = normalTint;
            break;
        case EState::Pressed:
            target = pressedTint;
            break;
        case EState::Disabled:
            target = disabledTint;
            break;
    }
    if (instant || fadeSeconds <= 0.0f) {
        runtime.shownTint = target;
    } else {
        // Covers a share of the remaining distance: 0.016 s of a 0.08 s fade moves a fifth of the
        // way. The cap stops a long frame from passing the target.
        const float step = std::min(1.0f, Time::UnscaledDeltaTime() / fadeSeconds);
        runtime.shownTint += (target - runtime.shownTint) * step;
    }
    if (targetGraphic != nullptr) {
        targetGraphic->SetTint(runtime.shownTint);
    }
}

void Selectable::OnCloned(const CloneMap& map) {
    targetGraphic = map.Remap(targetGraphic);
}

}  // namespace vistaloom
