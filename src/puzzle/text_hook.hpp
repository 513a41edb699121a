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
};

}  // namespace vistaloom
