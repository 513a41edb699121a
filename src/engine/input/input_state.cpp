/*
 * Turns queued platform events into one frame's stable input state. Push and PushDroppedFile only
 * queue; BeginFrame then clears the one-frame flags, carries fingers over, applies the queue in
 * order and publishes the touches that the getters read. Held buttons, held keys and unfinished
 * fingers persist between frames. Finger events that would hide a phase from the game go back into
 * the queue for the next frame.
 */
#include "engine/input/input_state.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vistaloom {

void InputState::Push(const InputEvent& event) {
    pending.push_back(event);
}

void InputState::PushDroppedFile(std::string path) {
    pendingDroppedFiles.push_back(std::move(path));
}

// Out-of-range keys share slot 0 with EKey::None. BeginFrame clears that slot after applying
// events, so they read as not pressed.
std::size_t InputState::KeyIndex(EKey key) {
    const auto index = static_cast<std::size_t>(key);
    return index < static_cast<std::size_t>(EKey::Count) ? index : 0;
}

// The pointer refers into the fingers vector, so adding or erasing a finger can invalidate it.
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
    backKeyUsed = false;
    mouseScrollDelta = glm::vec2(0.0f);
    // Cleared before the swap, so the pending list comes back empty and last frame's paths are not
    // delivered again.
    droppedFiles.clear();
    droppedFiles.swap(pendingDroppedFiles);
    // Saved before any event is applied, so mouseDelta covers the whole frame's movement.
    const glm::vec2 previousMouse = mousePosition;
    CarryFingersOver(frameSeconds);

    std::vector<InputEvent> events;
    // The queue is moved to a local because the loop below pushes deferred events into pending
    // while it iterates. Those land ahead of anything pushed later, which keeps their order.
    events.swap(pending);
    // A finger with an event held back for the next frame keeps its later events in order there.
    std::vector<int> deferredFingers;
    for (const InputEvent& event : events) {
        if (event.type == EInputEventType::KeyDown || event.type == EInputEventType::KeyUp) {
            ApplyKey(event);
            continue;
        }
        if (!IsFingerEvent(event)) {
            ApplyMouse(event);
            continue;
        }
        // Down, up, down from one finger in a single frame takes three frames to play out: the
        // first shows Began and holds back the rest, the second shows Ended and holds back the
        // last down, the third shows the new Began.
        const bool waiting = std::find(deferredFingers.begin(), deferredFingers.end(),
                                       event.fingerId) != deferredFingers.end();
        if (waiting || !ApplyFinger(event)) {
            deferredFingers.push_back(event.fingerId);
            pending.push_back(event);
        }
    }
    keyDown[0] = keyUp[0] = keyHeld[0] = false;  // EKey::None is never pressed
    mouseDelta = mousePosition - previousMouse;
    PublishTouches();
}

bool InputState::IsFingerEvent(const InputEvent& event) {
    return event.type == EInputEventType::FingerDown || event.type == EInputEventType::FingerMove ||
           event.type == EInputEventType::FingerUp;
}

// Must run before the events are applied: it sets the position that movement is measured from and
// frees the ids of fingers that ended. Those were kept until now so that their last frame could be
// published.
void InputState::CarryFingersOver(float frameSeconds) {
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
}

void InputState::ApplyMouse(const InputEvent& event) {
    // Returns before the position is stored, since InputEvent::MouseWheel leaves it at zero and
    // the pointer would jump to the corner.
    if (event.type == EInputEventType::MouseWheel) {
        mouseScrollDelta += event.wheel;
        return;
    }
    // Button events move the pointer too, even when the button number is not tracked.
    mousePosition = event.position;
    if (event.type == EInputEventType::MouseMotion || !ValidButton(event.button)) {
        return;
    }
    const bool down = event.type == EInputEventType::MouseButtonDown;
    const auto b = static_cast<std::size_t>(event.button);
    // Only a change of state sets a flag, so a repeated down is no second press. A press and
    // release in one frame sets both flags and leaves the button not held.
    if (down && !buttonHeld[b]) {
        buttonDown[b] = true;
    } else if (!down && buttonHeld[b]) {
        buttonUp[b] = true;
    }
    buttonHeld[b] = down;
}

void InputState::ApplyKey(const InputEvent& event) {
    const std::size_t k = KeyIndex(event.key);
    const bool down = event.type == EInputEventType::KeyDown;
    // Key repeat arrives as further downs while the key is held, and these do not set keyDown
    // again.
    if (down && !keyHeld[k]) {
        keyDown[k] = true;
    } else if (!down && keyHeld[k]) {
        keyUp[k] = true;
    }
    keyHeld[k] = down;
}

// Returning false makes BeginFrame requeue the event, so events that can never apply, such as a
// lift of an unknown finger, must return true or they would circulate forever.
bool InputState::ApplyFinger(const InputEvent& event) {
    Finger* finger = FindFinger(event.fingerId);
    switch (event.type) {
        case EInputEventType::FingerDown:
            if (finger != nullptr && finger->touch.phase == ETouchPhase::Ended) {
                // Lifted and down again within one frame: this frame sees it end, the next sees
                // the new touch begin.
                return false;
            }
            if (finger == nullptr) {
                fingers.push_back(Finger{});
                finger = &fingers.back();
            }
            // A down for a finger that is still touching restarts it in place as a new touch.
            finger->touch.fingerId = event.fingerId;
            finger->touch.position = event.position;
            finger->touch.phase = ETouchPhase::Began;
            finger->framePosition = event.position;
            finger->sinceChange = 0.0f;
            finger->changed = true;
            return true;
        case EInputEventType::FingerMove:
            if (finger != nullptr) {
                finger->touch.position = event.position;
                // A touch that begins and moves in one frame stays Began, at the newer position,
                // so its start is not missed.
                if (finger->touch.phase != ETouchPhase::Began) {
                    finger->touch.phase = ETouchPhase::Moved;
                }
                finger->changed = true;
            }
            return true;
        case EInputEventType::FingerUp:
            if (finger == nullptr) {
                return true;
            }
            if (finger->touch.phase == ETouchPhase::Began) {
                // A tap within one frame: this frame sees it begin, the next sees it end.
                return false;
            }
            finger->touch.position = event.position;
            finger->touch.phase = ETouchPhase::Ended;
            finger->changed = true;
            return true;
        default:
            return true;  // not a finger event
    }
}

// Rebuilds the public list from the tracked fingers, settling each one's phase, movement and
// timing.
void InputState::PublishTouches() {
    touches.clear();
    for (Finger& finger : fingers) {
        Touch& touch = finger.touch;
        // With frames of 0.016 s, a finger that rests for two frames and moves in the third
        // reports 0.016, 0.032, then 0.048, after which the count restarts.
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
        // A finger that moved away and back within the frame has no net movement, so it is
        // reported as resting.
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

// A move of 50 pixels to the right gives 5.0 for "Mouse X".
float InputState::GetAxis(const std::string& name) const {
    if (name == "Mouse X") {
        return mouseDelta.x * AXIS_SCALE;
    }
    if (name == "Mouse Y") {
        return mouseDelta.y * AXIS_SCALE;
    }
    throw std::invalid_argument("Input axis \"" + name + "\" is not set up");
}

// The reference points into the list that the next BeginFrame rebuilds, so copy the touch to keep
// it longer.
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
