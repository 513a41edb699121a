/*
 * Turns queued platform events into input that game code can poll, in two views: one per rendered
 * frame and one per fixed step. Events wait in pending until BeginFrame applies them; those that
 * would hide a press or a touch from the frame go back to pending for the next. BeginFrame then
 * publishes the touches and adds the frame's changes to `step`, where they gather until fixed
 * steps run. BeginFixedStep opens the step view and portions out the movement, and EndFixedSteps
 * closes it and drops what the steps have seen. The getters for mouse button edges and axes choose
 * the view by inFixedStep.
 */
#include "engine/input/input_state.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vistaloom {

// Nothing changes until BeginFrame. Events held back from the last frame are already in pending,
// so new ones line up behind them and the order is kept.
void InputState::Push(const InputEvent& event) {
    pending.push_back(event);
}

void InputState::PushDroppedFile(std::string path) {
    pendingDroppedFiles.push_back(std::move(path));
}

// Values outside the enum share slot 0 with EKey::None. BeginFrame clears that slot after applying
// events, so they read as not pressed.
std::size_t InputState::KeyIndex(EKey key) {
    const auto index = static_cast<std::size_t>(key);
    return index < static_cast<std::size_t>(EKey::Count) ? index : 0;
}

// The pointer goes into the fingers vector, so it is good only until a finger is added or erased.
InputState::Finger* InputState::FindFinger(int fingerId) {
    for (Finger& finger : fingers) {
        if (finger.touch.fingerId == fingerId) {
            return &finger;
        }
    }
    return nullptr;
}

void InputState::BeginFrame(float frameSeconds) {
    inFixedStep = false;
    buttonDown.fill(false);
    buttonUp.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    backKeyUsed = false;
    mouseScrollDelta = glm::vec2(0.0f);
    dragDelta = glm::vec2(0.0f);
    droppedFiles.clear();
    // Files dropped since the last frame become this frame's list, and the emptied vector starts
    // collecting for the next.
    droppedFiles.swap(pendingDroppedFiles);
    const glm::vec2 previousMouse = mousePosition;
    CarryFingersOver(frameSeconds);

    std::vector<InputEvent> events;
    // Taking the queue out first lets the loop put held-back events into pending without adding to
    // the list it is walking.
    events.swap(pending);
    // A finger, or the mouse, with an event held back for the next frame keeps its later events
    // in order there.
    std::vector<int> deferredFingers;
    bool mouseDeferred = false;
    for (const InputEvent& event : events) {
        if (event.type == EInputEventType::KeyDown || event.type == EInputEventType::KeyUp) {
            // Keys are never held back: a press and release within one frame set both keyDown and
            // keyUp and leave keyHeld false.
            ApplyKey(event);
            continue;
        }
        if (!IsFingerEvent(event)) {
            // Once one mouse event is held back, the || skips ApplyMouse for all later ones, so
            // they cannot overtake it. A quick double click (down, up, down, up) is spread over
            // four frames, one edge in each.
            mouseDeferred = mouseDeferred || !ApplyMouse(event);
            if (mouseDeferred) {
                pending.push_back(event);
            }
            continue;
        }
        const bool waiting = std::find(deferredFingers.begin(), deferredFingers.end(),
                                       event.fingerId) != deferredFingers.end();
        // Works per finger, so one waiting finger does not delay the others. For down, move, up,
        // down of the same finger, frame 1 sees it begin, frame 2 sees the move and the lift
        // together as an end, and frame 3 sees the new touch.
        if (waiting || !ApplyFinger(event)) {
            deferredFingers.push_back(event.fingerId);
            pending.push_back(event);
        }
    }
    keyDown[0] = keyUp[0] = keyHeld[0] = false;  // EKey::None is never pressed
    // The net movement over the frame with or without a button, unlike dragDelta, which gathers
    // only movement made while one is held.
    mouseDelta = mousePosition - previousMouse;
    PublishTouches();
    // Has to come after PublishTouches, because it reads the touches that call has just built.
    CollectForSteps();
}

bool InputState::IsFingerEvent(const InputEvent& event) {
    return event.type == EInputEventType::FingerDown || event.type == EInputEventType::FingerMove ||
           event.type == EInputEventType::FingerUp;
}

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
        // The position at the start of the frame is the base from which PublishTouches measures
        // deltaPosition.
        finger.framePosition = finger.touch.position;
        finger.sinceChange += frameSeconds;
        finger.changed = false;
    }
}

// Returns false to have the event held back. After a press nothing more is applied this frame, so
// the pointer stays where the press happened; after a release only another press has to wait.
bool InputState::ApplyMouse(const InputEvent& event) {
    const auto any = [](const std::array<bool, BUTTON_COUNT>& flags) {
        return std::find(flags.begin(), flags.end(), true) != flags.end();
    };
    if (any(buttonDown) || (event.type == EInputEventType::MouseButtonDown && any(buttonUp))) {
        return false;
    }
    // Leaves before the position is used: a wheel event carries none, and its default of zero
    // would throw the pointer into the corner.
    if (event.type == EInputEventType::MouseWheel) {
        mouseScrollDelta += event.wheel;
        return true;
    }
    // Tests the buttons as they were before this event. The jump to a press position is therefore
    // not a drag, while the last stretch to a release is: held at (10, 10) and released at (14,
    // 10) adds (4, 0).
    if (any(buttonHeld)) {
        dragDelta += event.position - mousePosition;
    }
    mousePosition = event.position;
    if (event.type == EInputEventType::MouseMotion || !ValidButton(event.button)) {
        return true;
    }
    const bool down = event.type == EInputEventType::MouseButtonDown;
    const auto b = static_cast<std::size_t>(event.button);
    // Edges are set only on a real change, so a second press of a held button or a release of one
    // that is up reports nothing.
    if (down && !buttonHeld[b]) {
        buttonDown[b] = true;
    } else if (!down && buttonHeld[b]) {
        buttonUp[b] = true;
    }
    buttonHeld[b] = down;
    return true;
}

// Like the mouse buttons, a repeated press of a held key sets no new keyDown edge.
void InputState::ApplyKey(const InputEvent& event) {
    const std::size_t k = KeyIndex(event.key);
    const bool down = event.type == EInputEventType::KeyDown;
    if (down && !keyHeld[k]) {
        keyDown[k] = true;
    } else if (!down && keyHeld[k]) {
        keyUp[k] = true;
    }
    keyHeld[k] = down;
}

// Returns false when the event must wait for the next frame, and true when it is done with, which
// includes events that are ignored.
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
            finger->touch.fingerId = event.fingerId;
            finger->touch.position = event.position;
            finger->touch.phase = ETouchPhase::Began;
            finger->framePosition = event.position;
            finger->sinceChange = 0.0f;
            finger->changed = true;
            return true;
        case EInputEventType::FingerMove:
        case EInputEventType::FingerUp:
            // A move or lift of a finger that is not being tracked is dropped, since there is no
            // touch to change.
            if (finger == nullptr) {
                return true;
            }
            if (finger->touch.phase == ETouchPhase::Began) {
                // Moved or lifted in the frame it touched: this frame sees it begin where it
                // touched, the next sees the move or the lift, so a swipe keeps its movement and
                // a tap is seen whole.
                return false;
            }
            // Several moves in one frame overwrite each other; no distance is lost, because the
            // delta is measured from framePosition.
            finger->touch.position = event.position;
            finger->touch.phase =
                event.type == EInputEventType::FingerUp ? ETouchPhase::Ended : ETouchPhase::Moved;
            finger->changed = true;
            return true;
        default:
            return true;  // not a finger event
    }
}

void InputState::PublishTouches() {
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
        // A finger that moved and came back within the frame, say from (5, 5) to (8, 5) and back,
        // has no net movement and is reported as resting.
        if (finger.changed && touch.phase == ETouchPhase::Moved &&
            touch.deltaPosition == glm::vec2(0.0f)) {
            touch.phase = ETouchPhase::Stationary;
        }
        touches.push_back(touch);
    }
}

void InputState::CollectForSteps() {
    for (std::size_t b = 0; b < BUTTON_COUNT; ++b) {
        // Edges are merged with || instead of copied, so a click from an earlier frame is not
        // wiped by a later one before EndFixedSteps clears it.
        step.buttonDown[b] = step.buttonDown[b] || buttonDown[b];
        step.buttonUp[b] = step.buttonUp[b] || buttonUp[b];
    }
    step.unseenDrag += dragDelta;
    for (const Touch& touch : touches) {
        // A touch that begins gets a new entry even if the browser reuses its id, so an ended
        // touch the steps have yet to see is not overwritten.
        StepFinger* finger =
            touch.phase == ETouchPhase::Began ? nullptr : FindStepFinger(touch.fingerId);
        if (finger == nullptr) {
            step.fingers.push_back(StepFinger{touch});
            finger = &step.fingers.back();
        }
        const bool began = finger->touch.phase == ETouchPhase::Began;
        finger->touch = touch;
        finger->unseen += touch.deltaPosition;
        const bool ended =
            touch.phase == ETouchPhase::Ended || touch.phase == ETouchPhase::Canceled;
        // A finger that began and then moved before any step ran still shows as Began to the
        // steps. An end wins over that; otherwise EndFixedSteps would turn the finger Stationary
        // and never remove it.
        if (began && !ended) {
            finger->touch.phase = ETouchPhase::Began;
        }
    }
}

InputState::StepFinger* InputState::FindStepFinger(int fingerId) {
    for (StepFinger& finger : step.fingers) {
        const ETouchPhase phase = finger.touch.phase;
        if (finger.touch.fingerId == fingerId && phase != ETouchPhase::Ended &&
            phase != ETouchPhase::Canceled) {
            return &finger;
        }
    }
    return nullptr;
}

// Gives each step an equal part of the movement still unseen. With a drag of 12 and three steps,
// stepsLeft 3, 2, 1 gives 4 of 12, 4 of 8 and 4 of 4, so the last step takes all the rest. The max
// keeps a count of zero from dividing by zero.
void InputState::BeginFixedStep(int stepsLeft) {
    inFixedStep = true;
    const float share = 1.0f / static_cast<float>(std::max(stepsLeft, 1));
    step.mouseDelta = step.unseenDrag * share;
    step.unseenDrag -= step.mouseDelta;
    step.touches.clear();
    for (StepFinger& finger : step.fingers) {
        Touch touch = finger.touch;
        touch.deltaPosition = finger.unseen * share;
        finger.unseen -= touch.deltaPosition;
        // The stored phase is that of the latest frame, but this step's share may include movement
        // from earlier ones, so the phase is worked out again from the share. It is done on a
        // copy, leaving the stored phase alone.
        if (touch.phase == ETouchPhase::Moved || touch.phase == ETouchPhase::Stationary) {
            touch.phase = touch.deltaPosition == glm::vec2(0.0f) ? ETouchPhase::Stationary
                                                                 : ETouchPhase::Moved;
        }
        step.touches.push_back(touch);
    }
}

// Call after the last step of a batch. Ended fingers go now that the steps have seen them, and the
// rest become Stationary so that a Began is not reported to the next batch.
void InputState::EndFixedSteps() {
    inFixedStep = false;
    step.buttonDown.fill(false);
    step.buttonUp.fill(false);
    step.fingers.erase(std::remove_if(step.fingers.begin(), step.fingers.end(),
                                      [](const StepFinger& f) {
                                          return f.touch.phase == ETouchPhase::Ended ||
                                                 f.touch.phase == ETouchPhase::Canceled;
                                      }),
                       step.fingers.end());
    for (StepFinger& finger : step.fingers) {
        finger.touch.phase = ETouchPhase::Stationary;
    }
    step.touches.clear();
}

bool InputState::GetMouseButtonDown(int button) const {
    const auto& down = inFixedStep ? step.buttonDown : buttonDown;
    return ValidButton(button) && down[static_cast<std::size_t>(button)];
}

// Held buttons have no step copy: frames and steps read the same state.
bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && buttonHeld[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButtonUp(int button) const {
    const auto& up = inFixedStep ? step.buttonUp : buttonUp;
    return ValidButton(button) && up[static_cast<std::size_t>(button)];
}

// Within a fixed step the axes give only movement made with a button held; in a frame they give
// all mouse movement. Any name but the two below throws.
float InputState::GetAxis(const std::string& name) const {
    const glm::vec2 delta = inFixedStep ? step.mouseDelta : mouseDelta;
    if (name == "Mouse X") {
        return delta.x * AXIS_SCALE;
    }
    if (name == "Mouse Y") {
        return delta.y * AXIS_SCALE;
    }
    throw std::invalid_argument("Input axis \"" + name + "\" is not set up");
}

int InputState::TouchCount() const {
    return static_cast<int>(Touches().size());
}

const Touch& InputState::GetTouch(int i) const {
    if (i < 0 || i >= TouchCount()) {
        throw std::out_of_range("GetTouch: index " + std::to_string(i) + " with " +
                                std::to_string(TouchCount()) + " touches");
    }
    return Touches()[static_cast<std::size_t>(i)];
}

// Key edges have no step copy either, so fixed steps read the frame's own flags, which the next
// BeginFrame clears.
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
