// An on/off switch: a tap flips it; onValueChanged announces every change, whether it came from a
// tap or from SetIsOn in code (setting the value it already has announces nothing). Its look: the
// background eases between offColor and onColor, the knob slides from the left end to the right
// end, and `graphic` (a tick, say) shows only while on. Each part is optional.
#pragma once

#include <glm/vec4.hpp>

#include "engine/events/event.hpp"
#include "engine/ui/selectable.hpp"

namespace vistaloom {

class RectTransform;
class UiImage;

class Toggle : public Cloneable<Toggle, Selectable> {
public:
    Event<bool> onValueChanged;
    UiImage* background = nullptr;
    RectTransform* knob = nullptr;
    Graphic* graphic = nullptr;
    glm::vec4 onColor{0.30f, 0.78f, 0.55f, 1.0f};
    glm::vec4 offColor{0.80f, 0.80f, 0.84f, 1.0f};
    // Gap between the knob and the ends of the track, canvas units.
    float knobInset = 4.0f;
    // Seconds the knob takes to slide.
    float slideSeconds = 0.15f;

    bool IsOn() const { return isOn; }
    // Sets the value; announces onValueChanged when it changes.
    void SetIsOn(bool value);
    // Sets the value without announcing it (restoring a stored state, say).
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

private:
    void ShowValue();

    bool isOn = false;
    struct Runtime {
        float shown = 0.0f;  // 0 off .. 1 on, follows isOn
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
