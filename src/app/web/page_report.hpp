// Tells the page, once per frame, where the game stands (Module.vistaloom: the frame, the theme
// and picture played, open popups, the puzzle's target turn, a win, the id of the player's own
// picture played (0: none), how many own pictures there are, and where the controls a test taps
// are), so the page's tests and tools read the game without reading pixels.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class Button;
class Game;
class MyPictures;
class MyPicturesShelf;
class PlayerInputs;
class PopupManager;
class RectTransform;
class Selectable;

class PageReport : public Component {
public:
    Game* game = nullptr;
    PlayerInputs* playerInputs = nullptr;
    PopupManager* popups = nullptr;
    const MyPictures* myPictures = nullptr;
    // The controls a test taps, reported by name in Module.vistaloom.targets as {x, y, ready}:
    // the centre in CSS pixels of the page, ready when a finger can press it there (shown,
    // enabled, on screen, and inside the gallery's list for the gallery's cards). They are the
    // gallery button ("gallery"), the "+" card ("addPicture"), the difficulty popup's buttons
    // ("difficultyEasy", "difficultyNormal", "difficultyHard") and the card of the player's first
    // own picture ("firstOwnPicture"). Each is found anew every frame: the list and the popups
    // rebuild theirs.
    Button* galleryButton = nullptr;
    const MyPicturesShelf* shelf = nullptr;
    RectTransform* galleryList = nullptr;

protected:
    void Update() override;

private:
    void ReportTargets();
};

}  // namespace vistaloom
