// A two-mode button: "next picture" or "play again". Set switches the mode and the icon; a click
// runs the actions of the current mode. The icons are glyphs of the icon font shown by the
// button's icon text.
#pragma once

#include <string>

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class Button;
class UiText;

class ButtonNext : public Component {
public:
    // The button (set in the scene, which wires its click to OnClick).
    Button* button = nullptr;
    // The text that shows the mode's icon glyph (set in the scene).
    UiText* icon = nullptr;
    // Icon glyphs (UTF-8) of the restart and next modes.
    std::string restartSprite;
    std::string nextSprite;
    // Actions of each mode, set in the scene.
    Event<> restartClick;
    Event<> nextClick;

    // Restart mode when finishedArtwork, next mode otherwise; shows that mode's icon.
    void Set(bool finishedArtwork);
    // Runs the actions of the current mode.
    void OnClick();
    // The current mode: restart (true) or next (false).
    bool IsRestartMode() const { return runtime.restart; }

private:
    struct Runtime {
        bool restart = false;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
