// Tells the page, once per frame, where the game stands (Module.vistaloom: the frame, the theme
// and picture played, open popups, the puzzle's target turn, a win), so the page's tests and
// tools read the game without reading pixels.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class Game;
class PlayerInputs;
class PopupManager;

class PageReport : public Component {
public:
    Game* game = nullptr;
    PlayerInputs* playerInputs = nullptr;
    PopupManager* popups = nullptr;

protected:
    void Update() override;
};

}  // namespace vistaloom
