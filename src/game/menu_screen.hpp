// The gallery screen as the Game controller switches it: shown on the way to the menu, hidden
// while a picture is played.
#pragma once

namespace vistaloom {

class MenuScreen {
public:
    virtual ~MenuScreen() = default;

    // Shows or hides the gallery.
    virtual void SetShown(bool shown) = 0;
};

}  // namespace vistaloom
