// Asks how finely a new picture of the player's should be cut: easy, normal or hard. A choice
// runs onChosen and closes; back or a background tap only close.
#pragma once

#include "mypictures/picture_difficulty.hpp"
#include "popups/popup_base.hpp"

namespace vistaloom {

class Button;

class DifficultyPopup : public Cloneable<DifficultyPopup, PopupBase> {
public:
    // Widgets of the template (remapped to the copy's own).
    Button* easyButton = nullptr;
    Button* normalButton = nullptr;
    Button* hardButton = nullptr;
    Button* backButton = nullptr;
    // Listeners run with the player's choice, after the popup is asked to close.
    ResetOnCopy<Event<EPictureDifficulty>> OnChosen;

    void Choose(EPictureDifficulty difficulty);
    void button_Back();

protected:
    void Awake() override;
    void OnCloned(const CloneMap& map) override;
};

}  // namespace vistaloom
