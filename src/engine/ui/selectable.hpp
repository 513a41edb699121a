// Base of the controls (button, toggle, slider, scroll bar): the interactable flag and the look
// of each state, shown as a tint on the control's target graphic that eases between states.
// A control is interactable when its flag is set, its component enabled, its object active and
// no canvas group above it says otherwise.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/clone_map.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_handlers.hpp"

namespace vistaloom {

class Selectable : public Component, public PointerHandler {
public:
    enum class EState { Normal, Pressed, Disabled };

    // The graphic that shows the state (usually the control's background image).
    Graphic* targetGraphic = nullptr;
    bool interactable = true;
    glm::vec4 normalTint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pressedTint{0.82f, 0.82f, 0.86f, 1.0f};
    glm::vec4 disabledTint{0.75f, 0.75f, 0.75f, 0.5f};
    // Seconds a state change takes to show.
    float fadeSeconds = 0.08f;

    // True when a tap on the control does something now.
    bool IsInteractable() const;
    // The look shown now: disabled when not interactable, else pressed while held.
    EState State() const;
    // True while a pointer holds the control down.
    bool IsPressed() const { return runtime.pressed; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other) = default;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void ShowState(bool instant);

    struct Runtime {
        bool pressed = false;
        glm::vec4 shownTint{1.0f, 1.0f, 1.0f, 1.0f};
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
