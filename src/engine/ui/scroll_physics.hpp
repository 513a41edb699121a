// Motion of a vertically scrolling list: follows a drag, keeps sliding after release and slows
// down, and springs back when pulled past an end (rubber-banding while held). The offset is how
// far the content is scrolled down from its top, in canvas units: 0 shows the top, MaxOffset()
// the bottom.
#pragma once

namespace vistaloom {

class ScrollPhysics {
public:
    // Fraction of the speed kept after one second of sliding.
    float decelerationRate = 0.135f;
    // Time, seconds, the spring takes to bring an overscrolled list back.
    float elasticity = 0.1f;
    bool inertia = true;
    // False clamps at the ends instead of rubber-banding.
    bool elastic = true;

    // Sets the visible height and the content height; keeps the offset, clamped when not dragging.
    void SetExtents(float viewportHeight, float contentHeight);
    // Starts following a finger at the current offset.
    void BeginDrag();
    // Moves by a finger movement of `delta` canvas units (up is positive: the content follows the
    // finger, so the offset grows).
    void Drag(float delta);
    // Lets go; the list keeps the velocity it had.
    void EndDrag();
    // Advances sliding and springing by `seconds`.
    void Step(float seconds);

    // How far the content is scrolled down from its top, canvas units.
    float Offset() const { return offset; }
    // Units per second, positive while moving towards the bottom.
    float Velocity() const { return velocity; }
    // The offset that shows the bottom (0 when everything fits).
    float MaxOffset() const;
    // True while a finger holds the list.
    bool IsDragging() const { return dragging; }
    // True while sliding or springing back.
    bool IsMoving() const;
    // 1 at the top, 0 at the bottom (1 when everything fits).
    float NormalizedPosition() const;
    // Stops sliding (a spring back from past an end goes on); true when it was sliding faster
    // than `speed` units per second.
    bool StopSliding(float speed);
    // Jumps to a normalised position, stopping any motion.
    void SetNormalizedPosition(float position);
    // Jumps to an offset (clamped to the ends), stopping any motion.
    void SetOffset(float value);

private:
    // How far a drag of `overshoot` past an end shows: it resists more the further it goes.
    float RubberBand(float overshoot) const;
    float Overshoot(float position) const;

    float viewport = 0.0f;
    float content = 0.0f;
    float offset = 0.0f;
    float velocity = 0.0f;
    float dragTarget = 0.0f;  // where the content would be without resistance
    float previousOffset = 0.0f;
    bool dragging = false;
};

}  // namespace vistaloom
