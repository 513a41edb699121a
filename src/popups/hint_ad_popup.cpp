/*
 * Wires the two buttons of a hint popup to its handlers, skipping any the template leaves null.
 */
#include "popups/hint_ad_popup.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/ui/button.hpp"

namespace vistaloom {

void HintAdPopup::Awake() {
    CloseOnBackgroundClick();
    if (continueButton != nullptr) {
        continueButton->onClick.Add([this] { button_Continue(); });
    }
    if (backButton != nullptr) {
        backButton->onClick.Add([this] { button_Back(); });
    }
}

// The pointers copied from the template name its buttons; they must be remapped before Awake
// attaches the listeners.
void HintAdPopup::OnCloned(const CloneMap& map) {
    continueButton = map.Remap(continueButton);
    backButton = map.Remap(backButton);
}

void HintAdPopup::button_Continue() {
    OnContinue.Invoke();
    Close();
}

void HintAdPopup::button_Back() {
    Close();
}

}  // namespace vistaloom
