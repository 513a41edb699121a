/*
 * Binds each of three buttons to Choose with its own difficulty. Choose closes the popup and
 * passes the difficulty to the listeners, while back closes it without telling them.
 */
#include "mypictures/difficulty_popup.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/ui/button.hpp"

namespace vistaloom {

void DifficultyPopup::Awake() {
    CloseOnBackgroundClick();
    const std::pair<Button*, EPictureDifficulty> choices[] = {
        {easyButton, EPictureDifficulty::Easy},
        {normalButton, EPictureDifficulty::Normal},
        {hardButton, EPictureDifficulty::Hard}};
    for (const auto& [button, difficulty] : choices) {
        if (button != nullptr) {
            // A lambda cannot capture a structured binding before C++20, hence the plain copy,
            // which also outlives the local array.
            const EPictureDifficulty chosen = difficulty;
            button->onClick.Add([this, chosen] { Choose(chosen); });
        }
    }
    if (backButton != nullptr) {
        backButton->onClick.Add([this] { button_Back(); });
    }
}

// Without the remapping the copy's fields would still name the template's buttons.
void DifficultyPopup::OnCloned(const CloneMap& map) {
    easyButton = map.Remap(easyButton);
    normalButton = map.Remap(normalButton);
    hardButton = map.Remap(hardButton);
    backButton = map.Remap(backButton);
}

void DifficultyPopup::Choose(EPictureDifficulty difficulty) {
    // Closed first: what the choice opens (the platform's chooser) comes over the screen below.
    Close();
    OnChosen.Invoke(difficulty);
}

void DifficultyPopup::button_Back() {
    Close();
}

}  // namespace vistaloom
