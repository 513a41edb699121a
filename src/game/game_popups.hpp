// The popups the Game controller opens itself: it registers the popup templates at creation and
// opens the terms of use at first activation when the accepted version is not the build's.
#pragma once

namespace vistaloom {

class GamePopups {
public:
    virtual ~GamePopups() = default;

    // Registers the popup templates; called once at creation.
    virtual void Init() = 0;
    // Opens the terms-of-use popup over a background of this visibility (0..1); the picture
    // starts underneath without waiting for it.
    virtual void OpenTermsOfUse(float backgroundVisibility) = 0;
};

}  // namespace vistaloom
