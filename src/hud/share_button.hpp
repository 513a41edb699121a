// The win panel's share button. A share composes and writes a large picture before the share
// sheet opens, which takes a moment, so a tap answers at once: the button turns busy (greyed, an
// hourglass in place of its icon) and the share itself starts in the next frame, once that look
// is on screen. It stays busy while the share is under way, so a second tap does nothing until
// the share sheet has answered.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.hpp"

namespace vistaloom {

class Button;
class UiText;

class ShareButton : public Component {
public:
    // The button, which the scene wires to OnClick, and the text that shows its icon glyph.
    Button* button = nullptr;
    UiText* icon = nullptr;
    // Icon glyphs (UTF-8) when ready and while busy.
    std::string readyGlyph;
    std::string busyGlyph;
    // Starts a share, and tells whether one is under way (set in the scene).
    std::function<void()> share;
    std::function<bool()> isSharing;

    // The button's click: busy at once, the share in the next frame.
    void OnClick();
    // True while the button shows a share asked for or under way.
    bool IsBusy() const { return runtime.busy; }

protected:
    void Update() override;
    // A share asked for but not started is dropped with the panel.
    void OnDisable() override;

private:
    void SetBusy(bool busy);

    struct Runtime {
        long askedInFrame = -1;  // -1: no share waits to start
        bool busy = false;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
