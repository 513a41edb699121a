// The game screen (the HUD over a played picture) as the Game controller drives it. The HUD
// implements it; the controller only ever talks to the HUD through this, so the HUD may call the
// controller without a cycle.
#pragma once

namespace vistaloom {

class GameScreen {
public:
    virtual ~GameScreen() = default;

    // Prepares the HUD for a picture to play (false: hint from the fourth picture on, win text,
    // the next button moves on) or one shown finished (true: neither, the button restarts).
    virtual void Init(bool finishedArtwork) = 0;
    // Hides the buttons that lessons do not offer (true) or shows them again (false).
    virtual void SetTutorial(bool tutorialOn) = 0;
    // Hides the win panel.
    virtual void HideWinPanel() = 0;
    // Shows or hides the whole game screen.
    virtual void SetShown(bool shown) = 0;
};

}  // namespace vistaloom
