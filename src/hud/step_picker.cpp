/*
 * The picker's whole state is one index: taps and code both change it, and ShowChosen repaints the
 * chips from it. A tap runs the handler bound in Awake and goes through Choose, which announces
 * the value, while SetValueWithoutNotify repaints silently.
 */
#include "hud/step_picker.hpp"

#include <cmath>

#include "engine/scene/clone_map.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace vistaloom {

float StepPicker::Value() const {
    const auto index = static_cast<std::size_t>(runtime.chosen);
    // An empty list, or a chip beyond the last value, gives 0.
    return index < values.size() ? values[index] : 0.0f;
}

void StepPicker::SetValueWithoutNotify(float value) {
    int nearest = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The strict comparison leaves a tie with the earlier value: between 0.5 and 0.75, a value
        // of 0.625 picks 0.5. An empty list skips the loop and leaves index 0.
        if (std::abs(values[i] - value) <
            std::abs(values[static_cast<std::size_t>(nearest)] - value)) {
            nearest = static_cast<int>(i);
        }
    }
    runtime.chosen = nearest;
    ShowChosen();
}

void StepPicker::Awake() {
    for (std::size_t i = 0; i < chips.size(); ++i) {
        if (chips[i].button != nullptr) {
            chips[i].button->onClick.Add([this, i] { Choose(static_cast<int>(i)); });
        }
    }
    ShowChosen();
}

void StepPicker::OnCloned(const CloneMap& map) {
    for (Chip& chip : chips) {
        chip.button = map.Remap(chip.button);
        chip.face = map.Remap(chip.face);
        chip.label = map.Remap(chip.label);
    }
}

void StepPicker::Choose(int index) {
    runtime.chosen = index;
    ShowChosen();
    onValueChanged.Announce(Value());
}

void StepPicker::ShowChosen() {
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const bool chosen = static_cast<int>(i) == runtime.chosen;
        if (chips[i].face != nullptr) {
            chips[i].face->SetColor(chosen ? Style::PRIMARY : Style::SURFACE);
        }
        if (chips[i].label != nullptr) {
            chips[i].label->SetColor(chosen ? Style::TEXT_ON_COLOR : Style::PRIMARY);
        }
    }
}

}  // namespace vistaloom
