// A horizontal value control from minValue to maxValue (0 to 1 unless set): the fill grows from
// the left to the value and the handle sits on it. Pressing or dragging on it sets the value while
// interactable; SetValue in code works always. onValueChanged announces each change.
#pragma once

#include "engine/events/event.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "engine/ui/selectable.hpp"

namespace vistaloom {

class RectTransform;

class Slider : public Cloneable<Slider, Selectable>, public DragHandler {
public:
    Event<float> onValueChanged;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    float minValue = 0.0f;
    float maxValue = 1.0f;

    // The current value, in [minValue, maxValue].
    float Value() const { return value; }
    // Sets the value (clamped to the range); announces a change.
    void SetValue(float newValue);
    // Sets the value (clamped) without announcing it (restoring a stored state, say).
    void SetValueWithoutNotify(float newValue);
    // The value as a fraction of the range.
    float NormalizedValue() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

private:
    void SetFromPointer(const PointerEventData& event);
    void ShowValue();

    float value = 0.0f;
};

}  // namespace vistaloom
