/*
 * Holds a value and a handle size and turns both into the handle's anchors through ShowValue. A
 * drag goes through SetValue and so announces, while an owner that mirrors its own position uses
 * SetValueWithoutNotify, which avoids a feedback loop.
 */
#include "engine/ui/scrollbar.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {

namespace {

constexpr float MIN_SIZE = 0.05f;

}  // namespace

void Scrollbar::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    // Compared after clamping, so pushing on against an end announces nothing.
    if (value != before) {
        onValueChanged.Announce(value);
    }
}

void Scrollbar::SetValueWithoutNotify(float newValue) {
    value = std::clamp(newValue, 0.0f, 1.0f);
    ShowValue();
}

void Scrollbar::SetSize(float fraction) {
    size = std::clamp(fraction, MIN_SIZE, 1.0f);
    ShowValue();
}

void Scrollbar::OnBeginDrag(const PointerEventData& event) {
    (void)event;
    runtime.dragging = IsInteractable();
}

void Scrollbar::OnDrag(const PointerEventData& event) {
    if (!runtime.dragging) {
        return;
    }
    // Only the part of the track the handle leaves free counts as travel: a track of 400 with size
    // 0.25 leaves 300, so 30 units of finger movement change the value by 0.1. A full-size handle
    // has no travel.
    const float track = RectTransform::Of(GetGameObject()).LocalRect().Size().y * (1.0f - size);
    if (track > 0.0f) {
        SetValue(value + event.CanvasDelta().y / track);
    }
}

void Scrollbar::OnEndDrag(const PointerEventData& event) {
    (void)event;
    runtime.dragging = false;
}

void Scrollbar::ShowValue() {
    if (handleRect == nullptr) {
        return;
    }
    // Value 0.5 with size 0.2 spans 0.4 to 0.6 of the track.
    const float bottom = value * (1.0f - size);
    handleRect->anchorMin = {0.0f, bottom};
    handleRect->anchorMax = {1.0f, bottom + size};
    // With no extra height, the anchors alone set the handle's height; its width is kept.
    handleRect->sizeDelta = {handleRect->sizeDelta.x, 0.0f};
    handleRect->anchoredPosition = {handleRect->anchoredPosition.x, 0.0f};
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Scrollbar::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    handleRect = map.Remap(handleRect);
}

}  // namespace vistaloom
