// What the event system tells components about the pointer. A component takes presses and clicks
// by deriving from PointerHandler, drags by deriving from DragHandler, the mouse wheel by deriving
// from ScrollHandler; the event system finds the
// nearest object, from the topmost hit widget upwards, that has one.
#pragma once

#include <glm/vec2.hpp>

namespace vistaloom {

struct PointerEventData {
    int pointerId = -1;              // -1 the mouse, otherwise the finger id
    glm::vec2 position{0.0f, 0.0f};  // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f, 0.0f};
    glm::vec2 delta{0.0f, 0.0f};        // movement since the last event, pixels
    float canvasScale = 1.0f;           // pixels per canvas unit of the receiver's canvas
    glm::vec2 scrollDelta{0.0f, 0.0f};  // mouse wheel notches, y up

    // The position in canvas units.
    glm::vec2 CanvasPosition() const { return position / canvasScale; }
    // The movement in canvas units.
    glm::vec2 CanvasDelta() const { return delta / canvasScale; }
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The pointer went down on this object (or a child without a handler of its own).
    virtual void OnPointerDown(const PointerEventData& event) { (void)event; }
    // The pointer that went down here came up (or turned into a drag of something else).
    virtual void OnPointerUp(const PointerEventData& event) { (void)event; }
    // Down and up on this object without a drag in between: a tap.
    virtual void OnPointerClick(const PointerEventData& event) { (void)event; }
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // The pointer went down inside; returning true takes the press for itself, so nothing below
    // it sees a press or a tap (a moving list that a finger stops, say).
    virtual bool OnPotentialDrag(const PointerEventData& event) {
        (void)event;
        return false;
    }
    // The pointer moved far enough from where it went down to count as a drag.
    virtual void OnBeginDrag(const PointerEventData& event) { (void)event; }
    virtual void OnDrag(const PointerEventData& event) { (void)event; }
    virtual void OnEndDrag(const PointerEventData& event) { (void)event; }
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    // The mouse wheel turned over this object (or a child without a handler of its own).
    virtual void OnScroll(const PointerEventData& event) = 0;
};

}  // namespace vistaloom
