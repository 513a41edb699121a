#include "engine/input/input_state.hpp"

#include <algorithm>
#include <stdexcept>

namespace vistaloom {

void InputState::Push(const InputEvent& event) {
    pending.push_back(event);
}

std::size_t InputState::KeyIndex(EKey key) {
    const auto index = static_cast<std::size_t>(key);
    return index < static_cast<std::size_t>(EKey::Count) ? index : 0;
}

InputState::Finger* InputState::FindFinger(int fingerId) {
    for (Finger& finger : fingers) {
        if (finger.touch.fingerId == fingerId) {
            return &finger;
        }
    }
    return nullptr;
}

void InputState::BeginFrame(float frameSeconds) {
    buttonDown.fill(false);
    buttonUp.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    const glm::vec2 previousMouse = mousePosition;

    // Fingers that ended last frame leave; the rest start the frame unchanged.
    fingers.erase(std::remove_if(fingers.begin(), fingers.end(),
                                 [](const Finger& f) {
                                     return f.touch.phase == ETouchPhase::Ended ||
                                            f.touch.phase == ETouchPhase::Canceled;
                                 }),
                  fingers.end());
    for (Finger& finger : fingers) {
        finger.touch.phase = ETouchPhase::Stationary;
        finger.framePosition = finger.touch.position;
        finger.sinceChange += frameSeconds;
        finger.changed = false;
    }

    std::vector<InputEvent> events;
    events.swap(pending);
    std::vector<int> deferredFingers;
    for (const InputEvent& event : events) {
        const bool fingerEvent = event.type == EInputEventType::FingerDown ||
                                 event.type == EInputEventType::FingerMove ||
                                 event.type == EInputEventType::FingerUp;
        if (fingerEvent && std::find(deferredFingers.begin(), deferredFingers.end(),
                                     event.fingerId) != deferredFingers.end()) {
            pending.push_back(event);
            continue;
        }
        switch (event.type) {
            case EInputEventType::MouseButtonDown:
            case EInputEventType::MouseButtonUp: {
                mousePosition = event.position;
                if (!ValidButton(event.button)) {
                    break;
                }
                const bool down = event.type == EInputEventType::MouseButtonDown;
                const auto b = static_cast<std::size_t>(event.button);
                if (down && !buttonHeld[b]) {
                    buttonDown[b] = true;
                } else if (!down && buttonHeld[b]) {
                    buttonUp[b] = true;
                }
                buttonHeld[b] = down;
                break;
            }
            case EInputEventType::MouseMotion:
                mousePosition = event.position;
                break;
            case EInputEventType::FingerDown: {
                Finger* finger = FindFinger(event.fingerId);
                if (finger != nullptr && finger->touch.phase == ETouchPhase::Ended) {
                    // Lifted and down again within one frame: this frame sees it end, the next
                    // sees the new touch begin.
                    deferredFingers.push_back(event.fingerId);
                    pending.push_back(event);
                    break;
                }
                if (finger == nullptr) {
                    fingers.push_back(Finger{});
                    finger = &fingers.back();
                }
                finger->touch.fingerId = event.fingerId;
                finger->touch.position = event.position;
                finger->touch.phase = ETouchPhase::Began;
                finger->framePosition = event.position;
                finger->sinceChange = 0.0f;
                finger->changed = true;
                break;
            }
            case EInputEventType::FingerMove: {
                Finger* finger = FindFinger(event.fingerId);
                if (finger == nullptr) {
                    break;
                }
                finger->touch.position = event.position;
                if (finger->touch.phase != ETouchPhase::Began) {
                    finger->touch.phase = ETouchPhase::Moved;
                }
                finger->changed = true;
                break;
            }
            case EInputEventType::FingerUp: {
                Finger* finger = FindFinger(event.fingerId);
                if (finger == nullptr) {
                    break;
                }
                if (finger->touch.phase == ETouchPhase::Began) {
                    // A tap within one frame: this frame sees it begin, the next sees it end.
                    deferredFingers.push_back(event.fingerId);
                    pending.push_back(event);
                    break;
                }
                finger->touch.position = event.position;
                finger->touch.phase = ETouchPhase::Ended;
                finger->changed = true;
                break;
            }
            case EInputEventType::KeyDown: {
                const std::size_t k = KeyIndex(event.key);
                if (!keyHeld[k]) {
                    keyDown[k] = true;
                }
                keyHeld[k] = true;
                break;
            }
            case EInputEventType::KeyUp: {
                const std::size_t k = KeyIndex(event.key);
                if (keyHeld[k]) {
                    keyUp[k] = true;
                }
                keyHeld[k] = false;
                break;
            }
        }
    }
    keyDown[0] = keyUp[0] = keyHeld[0] = false;
    mouseDelta = mousePosition - previousMouse;

    touches.clear();
    for (Finger& finger : fingers) {
        Touch& touch = finger.touch;
        if (finger.changed) {
            // Time since the last change: the change is now, so report the time it took.
            touch.deltaTime = finger.touch.phase == ETouchPhase::Began ? 0.0f : finger.sinceChange;
            finger.sinceChange = 0.0f;
        } else {
            touch.phase = ETouchPhase::Stationary;
            touch.deltaTime = finger.sinceChange;
        }
        touch.deltaPosition = touch.phase == ETouchPhase::Began
                                  ? glm::vec2(0.0f)
                                  : touch.position - finger.framePosition;
        if (finger.changed && touch.phase == ETouchPhase::Moved &&
            touch.deltaPosition == glm::vec2(0.0f)) {
            touch.phase = ETouchPhase::Stationary;
        }
        touches.push_back(touch);
    }
}

bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && buttonDown[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && buttonHeld[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && buttonUp[static_cast<std::size_t>(button)];
}

float InputState::GetAxis(const std::string& name) const {
    if (name == "Mouse X") {
        return mouseDelta.x * AXIS_SCALE;
    }
    if (name == "Mouse Y") {
        return mouseDelta.y * AXIS_SCALE;
    }
    throw std::invalid_argument("Input axis \"" + name + "\" is not set up");
}

const Touch& InputState::GetTouch(int i) const {
    if (i < 0 || i >= TouchCount()) {
        throw std::out_of_range("GetTouch: index " + std::to_string(i) + " with " +
                                std::to_string(TouchCount()) + " touches");
    }
    return touches[static_cast<std::size_t>(i)];
}

bool InputState::GetKeyDown(EKey key) const {
    return keyDown[KeyIndex(key)];
}

bool InputState::GetKey(EKey key) const {
    return keyHeld[KeyIndex(key)];
}

bool InputState::GetKeyUp(EKey key) const {
    return keyUp[KeyIndex(key)];
}

}  // namespace vistaloom
