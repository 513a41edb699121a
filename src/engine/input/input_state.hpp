// The input state of one frame, built at the start of the frame from the platform events pushed
// since the last one. Everything holds for the whole frame, so a button released in it is seen as
// released by every fixed step of that frame and by Update.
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
    // A finger that touches and lifts within one frame is seen as began in it and ended in the
    // next; one that lifts and touches again is seen as ended in it and began in the next.
    void BeginFrame(float frameSeconds);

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
    // std::invalid_argument.
    float GetAxis(const std::string& name) const;

    // Fingers on the screen this frame (including ones that ended in it).
    int TouchCount() const { return static_cast<int>(touches.size()); }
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

    static std::size_t KeyIndex(EKey key);
    static bool ValidButton(int button) { return button >= 0 && button < BUTTON_COUNT; }
    static bool IsFingerEvent(const InputEvent& event);
    Finger* FindFinger(int fingerId);

    // The steps of BeginFrame, in order: fingers carried over from the last frame, each queued
    // event applied (mouse, key or finger), then the frame's touches published.
    void CarryFingersOver(float frameSeconds);
    void ApplyMouse(const InputEvent& event);
    void ApplyKey(const InputEvent& event);
    // False when the event belongs to the next frame (a tap or a re-touch within one frame).
    bool ApplyFinger(const InputEvent& event);
    void PublishTouches();

    std::vector<InputEvent> pending;
    std::array<bool, BUTTON_COUNT> buttonHeld{};
    std::array<bool, BUTTON_COUNT> buttonDown{};
    std::array<bool, BUTTON_COUNT> buttonUp{};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 mouseDelta{0.0f};
    glm::vec2 mouseScrollDelta{0.0f};
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::array<bool, static_cast<std::size_t>(EKey::Count)> keyHeld{};
    std::array<bool, static_cast<std::size_t>(EKey::Count)> keyDown{};
    bool backKeyUsed = false;
    std::array<bool, static_cast<std::size_t>(EKey::Count)> keyUp{};
    std::vector<std::string> pendingDroppedFiles;
    std::vector<std::string> droppedFiles;
};

}  // namespace vistaloom
