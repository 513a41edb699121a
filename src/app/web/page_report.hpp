// Tells the page, once per frame, where the game stands (Module.vistaloom: the frame, the theme
// and picture played, open popups, the puzzle's target turn, a win, the id of the player's own
// picture played (0: none), how many own pictures there are, and the centre of the gallery's "+"
// card in canvas pixels from the top left while the gallery shows it, else null), so the page's
// tests and tools read the game without reading pixels.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class Game;
class MyPictures;
class MyPicturesShelf;
class PlayerInputs;
class PopupManager;

class PageReport : public Component {
public:
    Game* game = nullptr;
    PlayerInputs* playerInputs = nullptr;
    PopupManager* popups = nullptr;
    const MyPictures* myPictures = nullptr;
    const MyPicturesShelf* shelf = nullptr;

protected:
    void Update() override;
};

}  // namespace vistaloom
