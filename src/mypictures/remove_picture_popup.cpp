/*
 * Awake hooks up whichever buttons are set; both answers close the popup, and only button_Remove
 * goes on to run the listeners.
 */
#include "mypictures/remove_picture_popup.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/ui/button.hpp"

namespace vistaloom {

void RemovePicturePopup::Awake() {
    CloseOnBackgroundClick();
    if (removeButton != nullptr) {
        removeButton->onClick.Add([this] { button_Remove(); });
    }
    if (keepButton != nullptr) {
        keepButton->onClick.Add([this] { button_Keep(); });
    }
}

void RemovePicturePopup::OnCloned(const CloneMap& map) {
    // The copied pointers still name the template's buttons, so they are exchanged for the copy's
    // own.
    removeButton = map.Remap(removeButton);
    keepButton = map.Remap(keepButton);
}

void RemovePicturePopup::button_Remove() {
    Close();
    OnConfirmed.Invoke();
}

void RemovePicturePopup::button_Keep() {
    Close();
}

}  // namespace vistaloom
