// A vertical scroll bar: the handle's height is `size` of the track and its place is `value`
// (0 at the bottom, 1 at the top, like a list's normalised position). Dragging the handle changes
// the value while interactable; onValueChanged announces each change.
#pragma once

#include "engine/events/event.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "engine/ui/selectable.hpp"

namespace vistaloom {

class RectTransform;

class Scrollbar : public Cloneable<Scrollbar, Selectable>, public DragHandler {
public:
    Event<float> onValueChanged;
    RectTransform* handleRect = nullptr;

    // The handle's place, 0 at the bottom to 1 at the top.
    float Value() const { return value; }
    // Sets the place (clamped to 0..1); announces a change.
    void SetValue(float newValue);
    // Sets the place (clamped) without announcing it (the list it follows moved).
    void SetValueWithoutNotify(float newValue);
    // Handle height as a fraction of the track (clamped to 0.05..1).
    float Size() const { return size; }
    void SetSize(float fraction);
    // True while a finger drags the handle.
    bool IsDragging() const { return runtime.dragging; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void ShowValue();

    float value = 1.0f;
    float size = 0.2f;
    struct Runtime {
        bool dragging = false;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
