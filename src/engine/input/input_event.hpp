// One platform input event as the host hands it to the world (World::GetInput().Push). Positions
// are pixels with the origin at the bottom-left of the screen, y up.
#pragma once

#include <glm/glm.hpp>

#include "engine/input/key.hpp"

namespace vistaloom {

enum class EInputEventType {
    MouseButtonDown,
    MouseButtonUp,
    MouseMotion,
    MouseWheel,
    FingerDown,
    FingerMove,
    FingerUp,
    KeyDown,
    KeyUp,
};

struct InputEvent {
    EInputEventType type = EInputEventType::MouseMotion;
    glm::vec2 position{0.0f};  // pointer or finger position, pixels
    int button = 0;            // mouse button: 0 left, 1 right, 2 middle
    int fingerId = 0;          // finger identity, stable while it touches
    EKey key = EKey::None;
    glm::vec2 wheel{0.0f};  // wheel movement in notches: y up (away from the player), x right

    // A mouse button pressed at a position.
    static InputEvent MouseDown(int button, glm::vec2 position) {
        return {EInputEventType::MouseButtonDown, position, button};
    }
    // A mouse button released at a position.
    static InputEvent MouseUp(int button, glm::vec2 position) {
        return {EInputEventType::MouseButtonUp, position, button};
    }
    // The mouse pointer moved to a position.
    static InputEvent MouseMove(glm::vec2 position) {
        return {EInputEventType::MouseMotion, position};
    }
    // The mouse wheel turned by `notches` (y up: away from the player).
    static InputEvent MouseWheel(glm::vec2 notches) {
        InputEvent event{EInputEventType::MouseWheel};
        event.wheel = notches;
        return event;
    }
    // A finger touched down.
    static InputEvent FingerDown(int fingerId, glm::vec2 position) {
        return {EInputEventType::FingerDown, position, 0, fingerId};
    }
    // A touching finger moved.
    static InputEvent FingerMove(int fingerId, glm::vec2 position) {
        return {EInputEventType::FingerMove, position, 0, fingerId};
    }
    // A finger lifted.
    static InputEvent FingerUp(int fingerId, glm::vec2 position) {
        return {EInputEventType::FingerUp, position, 0, fingerId};
    }
    // A key pressed.
    static InputEvent KeyDown(EKey key) { return {EInputEventType::KeyDown, {}, 0, 0, key}; }
    // A key released.
    static InputEvent KeyUp(EKey key) { return {EInputEventType::KeyUp, {}, 0, 0, key}; }
};

}  // namespace vistaloom
