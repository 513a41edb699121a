// Asks whether to leave the game. Quit ends the application at once (everything the game keeps
// is already stored as it changes); back or a background tap return to the screen below.
#pragma once

#include <functional>

#include "popups/popup_base.hpp"

namespace vistaloom {

class Button;

class QuitPopup : public Cloneable<QuitPopup, PopupBase> {
public:
    // Widgets of the template (remapped to the copy's own).
    Button* quitButton = nullptr;
    Button* backButton = nullptr;
    // Ends the app (the platform's quit; empty: quit does nothing).
    std::function<void()> quit;

    void button_Quit();
    void button_Back();

protected:
    void Awake() override;
    void OnCloned(const CloneMap& map) override;
};

}  // namespace vistaloom
