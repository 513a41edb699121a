// One finger on the screen as seen in the current frame.
#pragma once

#include <glm/glm.hpp>

namespace vistaloom {

enum class ETouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // movement since the last frame, pixels
    float deltaTime = 0.0f;         // real seconds since the touch last changed (began or moved)
    ETouchPhase phase = ETouchPhase::Began;
};

}  // namespace vistaloom
