// The popups the HUD opens: the hint explanation before a first hint, the quit question on the
// back key, and closing whatever popup is open.
#pragma once

#include <functional>

namespace vistaloom {

class HudPopups {
public:
    virtual ~HudPopups() = default;

    // True while a popup is open.
    virtual bool HasCurrentPopup() const = 0;
    // Closes the open popup (a popup that may not be closed stays).
    virtual void CloseCurrentPopup() = 0;
    // Opens the quit question over a background of this visibility (0..1).
    virtual void OpenQuit(float backgroundVisibility) = 0;
    // Opens the hint explanation with no background; onContinue runs if the player continues.
    virtual void OpenHintExplanation(std::function<void()> onContinue) = 0;
};

}  // namespace vistaloom
