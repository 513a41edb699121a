// A text widget as the win sequence drives it: its transform (scaled in) and a way to set what
// it says. The HUD fills it from its own text widget.
#pragma once

#include <functional>
#include <string>

namespace vistaloom {

class Transform;

struct TextHook {
    Transform* transform = nullptr;
    std::function<void(const std::string&)> setText;

    // A text widget (anything with GetTransform and SetText): its transform, and its text.
    template <class Text>
    static TextHook Of(Text& text) {
        return {&text.GetTransform(), [&text](const std::string& value) { text.SetText(value); }};
    }
};

}  // namespace vistaloom
