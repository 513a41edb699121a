/*
 * Turns a pointer click or a direct Press into an optional sound followed by the onClick
 * announcement, and ignores both while the button is not interactable.
 */
#include "engine/ui/button.hpp"

#include "engine/audio/audio_source.hpp"

namespace vistaloom {

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    if (clickSource != nullptr && clickSound) {
        clickSource->PlayOneShot(clickSound);
    }
    onClick.Announce();
}

void Button::OnPointerClick(const PointerEventData& event) {
    (void)event;
    Press();
}

void Button::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    clickSource = map.Remap(clickSource);
}

}  // namespace vistaloom
