/*
 * Keeps an on/off value and a separate slide position from 0 to 1 that follows it frame by frame,
 * and derives the background colour and knob place from that position. Setting the value does not
 * touch the look itself; the next update or enabling does.
 */
#include "engine/ui/toggle.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"

namespace vistaloom {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    isOn = value;
    // The new value is stored first, so a listener that reads it is up to date, and one that sets
    // it again ends at the check above.
    onValueChanged.Announce(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
}

void Toggle::OnPointerClick(const PointerEventData& event) {
    (void)event;
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // A switch that appears shows its value at once instead of sliding into it.
    runtime.shown = isOn ? 1.0f : 0.0f;
    ShowValue();
}

void Toggle::Update() {
    Selectable::Update();
    const float target = isOn ? 1.0f : 0.0f;
    if (slideSeconds <= 0.0f) {
        runtime.shown = target;
    } else {
        const float step = Time::UnscaledDeltaTime() / slideSeconds;
        runtime.shown = runtime.shown < target ? std::min(target, runtime.shown + step)
                                               : std::max(target, runtime.shown - step);
    }
    ShowValue();
}

void Toggle::ShowValue() {
    // Ease in and out, so the knob settles softly.
    const float t = runtime.shown * runtime.shown * (3.0f - 2.0f * runtime.shown);
    if (background != nullptr) {
        background->SetColor(offColor * (1.0f - t) + onColor * t);
    }
    if (knob != nullptr) {
        // Anchor and pivot move together, so the knob lines up with either end whatever the
        // track's width. With an inset of 6 the offset runs from +6 through 0 to -6.
        knob->anchorMin = {t, 0.5f};
        knob->anchorMax = {t, 0.5f};
        knob->pivot = {t, 0.5f};
        knob->anchoredPosition.x = knobInset * (1.0f - 2.0f * t);
    }
    if (graphic != nullptr) {
        graphic->SetEnabled(isOn);
    }
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    background = map.Remap(background);
    knob = map.Remap(knob);
    graphic = map.Remap(graphic);
}

}  // namespace vistaloom
