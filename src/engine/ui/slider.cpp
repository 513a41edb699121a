/*
 * Maps a pointer's x position to a value in the range, and the value back to anchors for the fill
 * and handle. Every value change passes through SetValueWithoutNotify, which clamps and redraws;
 * SetValue adds the announcement.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    if (value != before) {
        onValueChanged.Announce(value);
    }
}

void Slider::SetValueWithoutNotify(float newValue) {
    // The bounds are sorted because clamp needs low <= high, which lets a range run backwards.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(newValue, low, high);
    ShowValue();
}

float Slider::NormalizedValue() const {
    // A backwards range works too: from 10 to 0, value 7 gives 0.3. Equal bounds give 0 instead of
    // dividing by zero.
    return maxValue == minValue ? 0.0f : (value - minValue) / (maxValue - minValue);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromPointer(event);
}

void Slider::SetFromPointer(const PointerEventData& event) {
    if (!IsInteractable()) {
        return;
    }
    // The scaled rectangle is used because the pointer position is in canvas units as well.
    const UiRect& rect = RectTransform::Of(GetGameObject()).Rect();
    const float width = rect.Size().x;
    if (width <= 0.0f) {
        return;
    }
    // With a left edge at 100 and a width of 200, a pointer at 150 gives 0.25, which is 2 in a
    // range of 0 to 8.
    const float t = std::clamp((event.CanvasPosition().x - rect.min.x) / width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::ShowValue() {
    // The range fields are public and can change without the value being clamped again, so the
    // fraction may fall outside 0..1.
    const float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    if (fillRect != nullptr) {
        fillRect->anchorMin = {0.0f, fillRect->anchorMin.y};
        fillRect->anchorMax = {t, fillRect->anchorMax.y};
    }
    if (handleRect != nullptr) {
        handleRect->anchorMin = {t, handleRect->anchorMin.y};
        handleRect->anchorMax = {t, handleRect->anchorMax.y};
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Slider::Update() {
    Selectable::Update();
    // Picks up changes made directly to the range or to the two rectangles.
    ShowValue();
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    fillRect = map.Remap(fillRect);
    handleRect = map.Remap(handleRect);
}

}  // namespace vistaloom
