// The input state of one frame, built at the start of the frame from the platform events pushed
// since the last one. Everything holds for the whole frame, so a button released in it is seen as
// released by every fixed step of that frame and by Update.
//
// A fixed step sees more than its frame: between BeginFixedStep and EndFixedSteps the queries
// answer for everything since the last frame that ran a step. A frame may run no step or several,
// so presses, releases and touches of frames without a step are seen by the steps of the next
// frame that runs some, and the pointer's and each finger's movement is handed out over the steps
// as they come, spread evenly over a frame's steps: every pixel moved reaches exactly one step,
// however frames and steps fall.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/input/key.hpp"
#include "engine/input/touch.hpp"

namespace vistaloom {

class InputState {
public:
    // Scale of the pointer axes: "Mouse X" / "Mouse Y" are pointer movement this frame in pixels
    // times this.
    static constexpr float AXIS_SCALE = 0.1f;
    static constexpr int BUTTON_COUNT = 3;

    // Queues a platform event for the next frame (main thread only).
    void Push(const InputEvent& event);
    // Queues the path of a file dropped on the window for the next frame (main thread only).
    void PushDroppedFile(std::string path);
    // Turns the queued events into this frame's state; `frameSeconds` is the real frame time.
    // A finger that touches and then moves or lifts within one frame is seen as began in it and
    // moved or ended in the next; one that lifts and touches again is seen as ended in it and
    // began in the next. The mouse alike: what follows a press, and a press after a release, is
    // the next frame's. So a swipe within one frame arrives as a press, then a drag that ends,
    // never as a tap where it ended.
    void BeginFrame(float frameSeconds);
    // Until EndFixedSteps the queries answer as the next fixed step sees them; `stepsLeft` counts
    // it and the steps still to run in this frame after it.
    void BeginFixedStep(int stepsLeft);
    // This frame's steps are done (call only after at least one): what they saw is used up, and
    // the queries answer for the frame again.
    void EndFixedSteps();

    // Mouse button pressed this frame.
    bool GetMouseButtonDown(int button) const;
    // Mouse button held at the end of this frame's events.
    bool GetMouseButton(int button) const;
    // Mouse button released this frame.
    bool GetMouseButtonUp(int button) const;
    // Pointer position, pixels, origin bottom-left.
    glm::vec2 MousePosition() const { return mousePosition; }
    // Mouse wheel movement this frame, notches (y up: away from the player).
    glm::vec2 MouseScrollDelta() const { return mouseScrollDelta; }
    // Pointer movement scaled by AXIS_SCALE for "Mouse X" and "Mouse Y"; other names throw
    // std::invalid_argument. A fixed step sees the movement made with a button held (the drag, up
    // to where it was released), not where the pointer went before a press.
    float GetAxis(const std::string& name) const;

    // Fingers on the screen this frame (including ones that ended in it); in a fixed step, also
    // those that touched and lifted in frames without a step.
    int TouchCount() const;
    // The i-th touch; throws std::out_of_range outside [0, TouchCount()).
    const Touch& GetTouch(int i) const;

    // Key pressed this frame.
    bool GetKeyDown(EKey key) const;
    // Key held.
    bool GetKey(EKey key) const;
    // Key released this frame.
    bool GetKeyUp(EKey key) const;
    // Paths of the files dropped on the window this frame, in the order dropped.
    const std::vector<std::string>& DroppedFiles() const { return droppedFiles; }

    // The back key (Escape) pressed this frame, and not yet used.
    bool BackKeyDown() const { return GetKeyDown(EKey::Escape) && !backKeyUsed; }
    // Marks this frame's back key as used: a screen that answered it hides it from the screens
    // after it in this frame (the one it shows again, say), so one press goes back one step.
    void UseBackKey() { backKeyUsed = true; }

private:
    struct Finger {
        Touch touch;
        glm::vec2 framePosition{0.0f};  // position at the end of the last frame
        float sinceChange = 0.0f;
        bool changed = false;
    };

    // What the fixed steps have not taken yet of a finger: its touch since the last frame that
    // ran a step (Began or Ended when it did so since), and its movement not handed out yet.
    struct StepFinger {
        Touch touch;
        glm::vec2 unseen{0.0f};
    };
    // What the fixed steps see: everything since the last frame that ran one.
    struct StepView {
        std::array<bool, BUTTON_COUNT> buttonDown{};
        std::array<bool, BUTTON_COUNT> buttonUp{};
        glm::vec2 unseenDrag{0.0f};
        glm::vec2 mouseDelta{0.0f};  // the current step's share
        std::vector<StepFinger> fingers;
        std::vector<Touch> touches;  // as the current step sees them
    };

    static std::size_t KeyIndex(EKey key);
    static bool ValidButton(int button) { return button >= 0 && button < BUTTON_COUNT; }
    static bool IsFingerEvent(const InputEvent& event);
    Finger* FindFinger(int fingerId);

    // The steps of BeginFrame, in order: fingers carried over from the last frame, each queued
    // event applied (mouse, key or finger), then the frame's touches published.
    void CarryFingersOver(float frameSeconds);
    // Both false when the event belongs to the next frame.
    bool ApplyMouse(const InputEvent& event);
    void ApplyKey(const InputEvent& event);
    bool ApplyFinger(const InputEvent& event);
    void PublishTouches();
    // The frame's presses, releases, drag and touches added to what the steps have not seen.
    void CollectForSteps();
    StepFinger* FindStepFinger(int fingerId);
    const std::vector<Touch>& Touches() const { return inFixedStep ? step.touches : touches; }

    std::vector<InputEvent> pending;
    std::array<bool, BUTTON_COUNT> buttonHeld{};
    std::array<bool, BUTTON_COUNT> buttonDown{};
    std::array<bool, BUTTON_COUNT> buttonUp{};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 mouseDelta{0.0f};
    glm::vec2 dragDelta{0.0f};  // of mouseDelta, what moved with a button held
    glm::vec2 mouseScrollDelta{0.0f};
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::array<bool, static_cast<std::size_t>(EKey::Count)> keyHeld{};
    std::array<bool, static_cast<std::size_t>(EKey::Count)> keyDown{};
    bool backKeyUsed = false;
    std::array<bool, static_cast<std::size_t>(EKey::Count)> keyUp{};
    std::vector<std::string> pendingDroppedFiles;
    std::vector<std::string> droppedFiles;
    StepView step;
    bool inFixedStep = false;
};

}  // namespace vistaloom
