// A row of chips for picking one of a few values (the turning sensitivity's steps): the chosen
// chip is filled, the others are plain. A tap on a chip chooses it and announces its value; a
// value set in code shows on the chip nearest to it. The builder makes the chips and lists them
// with their faces and labels, one per value, in order.
#pragma once

#include <vector>

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class Button;
class UiImage;
class UiText;

class StepPicker : public Cloneable<StepPicker> {
public:
    struct Chip {
        Button* button = nullptr;
        UiImage* face = nullptr;
        UiText* label = nullptr;
    };

    // The values, in chip order, and their chips.
    std::vector<float> values;
    std::vector<Chip> chips;
    // Announced with the chosen value when a chip is tapped.
    Event<float> onValueChanged;

    // The chosen value (the first one until something is chosen).
    float Value() const;
    // Shows the chip nearest to `value` as chosen, without announcing it.
    void SetValueWithoutNotify(float value);
    // Index of the chosen chip.
    int ChosenIndex() const { return runtime.chosen; }

protected:
    void Awake() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Choose(int index);
    void ShowChosen();

    struct Runtime {
        int chosen = 0;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
