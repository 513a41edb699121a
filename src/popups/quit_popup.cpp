/*
 * Connects the quit popup's two buttons: one calls the supplied quit function and leaves the popup
 * open, the other only closes it.
 */
#include "popups/quit_popup.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/ui/button.hpp"

namespace vistaloom {

void QuitPopup::Awake() {
    CloseOnBackgroundClick();
    if (quitButton != nullptr) {
        quitButton->onClick.Add([this] { button_Quit(); });
    }
    if (backButton != nullptr) {
        backButton->onClick.Add([this] { button_Back(); });
    }
}

// Without this the copy would attach its listeners to the template's buttons.
void QuitPopup::OnCloned(const CloneMap& map) {
    quitButton = map.Remap(quitButton);
    backButton = map.Remap(backButton);
}

void QuitPopup::button_Quit() {
    if (quit) {
        quit();
    }
}

void QuitPopup::button_Back() {
    Close();
}

}  // namespace vistaloom
