// Routes the pointer (mouse or fingers) to the UI. Each frame it lays out the canvases for the
// current screen, then finds the topmost widget under each pointer that takes input: a raycast
// target graphic, in the top canvas first, the last-drawn first, inside its masks. Nothing below
// that widget sees the pointer, so a full-screen background blocks everything behind it. The
// press goes to the nearest object from the hit upwards with an enabled PointerHandler; moving
// further than the drag threshold turns it into a drag of the nearest DragHandler (a scroll list),
// which cancels the press, so a scroll never clicks the row it started on. The mouse wheel goes to
// the nearest ScrollHandler under the pointer. Put one on any object
// of the scene; when a world has several, only the first enabled one routes the pointer, so a tap
// never counts twice.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/scene/component.hpp"

namespace vistaloom {

class Canvas;
class GameObject;
class World;

class EventSystem : public Cloneable<EventSystem> {
public:
    // Pixels the pointer may move before a press becomes a drag; 0 picks one from the screen
    // density (at least 10).
    float dragThreshold = 0.0f;

    struct Hit {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
    };
    // The topmost widget taking the pointer at a screen position (pixels, origin bottom-left),
    // using the last layout.
    static Hit Raycast(World& world, glm::vec2 pixels);

    // Pointer input, pixels, origin bottom-left; Update calls these from the frame's input.
    void PointerDown(int pointerId, glm::vec2 pixels);
    void PointerMove(int pointerId, glm::vec2 pixels);
    // `cancelled` ends the pointer without a click (a touch the system took away).
    void PointerUp(int pointerId, glm::vec2 pixels, bool cancelled = false);
    // The mouse wheel turned by `notches` over `pixels`: told to the nearest ScrollHandler there.
    void Scroll(glm::vec2 pixels, glm::vec2 notches);

    // The object a pointer presses now (null when none or when it turned into a drag).
    GameObject* Pressed(int pointerId) const;
    // True while a pointer is held that went down on a widget: the UI has it, so the scene
    // below (the puzzle) must not take it as a drag.
    bool HoldsPointerOnWidget() const;
    // Asked by a fixed step: the event system that routes the pointer in `world` holds one on a
    // widget, or did in a frame since the last step (that step sees those frames' presses, drags
    // and releases); false without one.
    static bool UiHasPointer(World& world);

    ~EventSystem() override;
    // The event system that routes the pointer in `world`, or null.
    static EventSystem* Current(World& world);

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        int id = 0;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
        GameObject* hit = nullptr;
        GameObject* press = nullptr;
        GameObject* drag = nullptr;
        float canvasScale = 1.0f;
        bool moved = false;     // went past the threshold
        bool onWidget = false;  // went down on a widget
    };

    Pointer* Find(int pointerId);
    const Pointer* Find(int pointerId) const;
    float Threshold() const;
    void ForgetDestroyed(Pointer& pointer) const;

    // Notes that the UI holds a pointer in the frames before the next fixed step.
    void NoteWidgetPointer();

    struct Runtime {
        std::vector<Pointer> pointers;
        // The world's fixed step count when the UI last held a pointer.
        std::optional<long> widgetPointerAtStep;
        bool mouseDown = false;
        bool warnedIdle = false;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
