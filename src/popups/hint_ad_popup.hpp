// Explains, before a first hint, that a hint is paid for with a short video. Continue runs
// OnContinue (the HUD starts the video there) and closes; back or a background tap only close.
#pragma once

#include "popups/popup_base.hpp"

namespace vistaloom {

class Button;

class HintAdPopup : public Cloneable<HintAdPopup, PopupBase> {
public:
    // Listeners run when the player continues, before the popup closes.
    ResetOnCopy<Event<>> OnContinue;
    // Widgets of the template (remapped to the copy's own).
    Button* continueButton = nullptr;
    Button* backButton = nullptr;

    void button_Continue();
    void button_Back();

protected:
    void Awake() override;
    void OnCloned(const CloneMap& map) override;
};

}  // namespace vistaloom
