// A text widget as the win sequence drives it: its transform (scaled in), its colour (faded in
// instead under reduced motion) and a way to set what it says. The HUD fills it from its own
// text widget.
#pragma once

#include <functional>
#include <string>

#include "puzzle/color_hook.hpp"

namespace vistaloom {

class Transform;

struct TextHook {
    Transform* transform = nullptr;
    std::function<void(const std::string&)> setText;
    ColorHook color;

    // A text widget (anything with GetTransform, SetText and a colour): its transform, its text
    // and its colour.
    template <class Text>
    static TextHook Of(Text& text) {
        return {&text.GetTransform(), [&text](const std::string& value) { text.SetText(value); },
                ColorHook::Of(text)};
    }
};

}  // namespace vistaloom
