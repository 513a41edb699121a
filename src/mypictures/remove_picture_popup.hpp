// Asks whether to remove one of the player's own pictures for good. Remove runs onConfirmed and
// closes; keep, back or a background tap only close.
#pragma once

#include "popups/popup_base.hpp"

namespace vistaloom {

class Button;

class RemovePicturePopup : public Cloneable<RemovePicturePopup, PopupBase> {
public:
    // Widgets of the template (remapped to the copy's own).
    Button* removeButton = nullptr;
    Button* keepButton = nullptr;
    // Listeners run when the player confirms, after the popup is asked to close.
    ResetOnCopy<Event<>> OnConfirmed;

    void button_Remove();
    void button_Keep();

protected:
    void Awake() override;
    void OnCloned(const CloneMap& map) override;
};

}  // namespace vistaloom
