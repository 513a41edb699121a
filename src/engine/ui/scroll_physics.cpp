/*
 * Keeps one offset and one velocity for a list bounded by its extents. During a drag, Drag moves
 * the offset from the raw finger travel and Step only measures speed; after EndDrag, Step uses
 * that speed to slide, or to spring back from past an end. Step has to run during drags too, or a
 * release would have no speed to slide with.
 */
#include "engine/ui/scroll_physics.hpp"

#include <algorithm>
#include <cmath>

namespace vistaloom {

namespace {

// Below this speed (units per second) sliding stops.
constexpr float REST_SPEED = 1.0f;
// Closer than this to an end, a returning spring settles exactly on it.
constexpr float REST_DISTANCE = 0.01f;

// Critically damped spring towards `target` over about `smoothTime` seconds.
float SpringTowards(float current, float target, float& speed, float smoothTime, float seconds) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * seconds;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * seconds;
    speed = (speed - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // Never pass the target: a spring that overshoots would bounce off the other side.
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        speed = 0.0f;
    }
    return next;
}

}  // namespace

float ScrollPhysics::MaxOffset() const {
    return std::max(0.0f, content - viewport);
}

// The signed distance past an end: with a MaxOffset of 600, -20 gives -20, 650 gives 50 and
// anything between the ends gives 0.
float ScrollPhysics::Overshoot(float position) const {
    if (position < 0.0f) {
        return position;
    }
    const float max = MaxOffset();
    return position > max ? position - max : 0.0f;
}

float ScrollPhysics::RubberBand(float overshoot) const {
    if (viewport <= 0.0f) {
        return 0.0f;
    }
    // The result nears the viewport height but never passes it: with a viewport of 550, a pull of
    // 1000 shows as 275.
    const float pull = std::abs(overshoot) * 0.55f / viewport;
    return std::copysign((1.0f - 1.0f / (pull + 1.0f)) * viewport, overshoot);
}

void ScrollPhysics::SetExtents(float viewportHeight, float contentHeight) {
    viewport = std::max(0.0f, viewportHeight);
    content = std::max(0.0f, contentHeight);
    // An elastic list left past its end by shrinking content is not clamped here; Step springs it
    // back.
    if (!dragging && !elastic) {
        offset = std::clamp(offset, 0.0f, MaxOffset());
    }
}

void ScrollPhysics::BeginDrag() {
    dragging = true;
    velocity = 0.0f;
    // Grabbing an overscrolled list keeps it where it shows: undo the rubber band.
    const float over = Overshoot(offset);
    dragTarget = offset;
    if (over != 0.0f && elastic && viewport > 0.0f) {
        // The cap keeps the divisor below above zero when the list shows a whole viewport or more
        // past its end.
        const float shown = std::min(std::abs(over), viewport * 0.999f);
        // The inverse of RubberBand: 275 shown in a viewport of 550 gives back a raw pull of 1000.
        const float raw = (1.0f / (1.0f - shown / viewport) - 1.0f) * viewport / 0.55f;
        dragTarget = offset - over + std::copysign(raw, over);
    }
    previousOffset = offset;
}

void ScrollPhysics::Drag(float delta) {
    if (!dragging) {
        return;
    }
    // Raw travel is summed before resistance is applied, so a finger moving back retraces the same
    // offsets.
    dragTarget += delta;
    const float over = Overshoot(dragTarget);
    if (over == 0.0f) {
        offset = dragTarget;
    } else if (elastic) {
        offset = dragTarget - over + RubberBand(over);
    } else {
        offset = dragTarget - over;
    }
}

void ScrollPhysics::EndDrag() {
    dragging = false;
    if (!inertia) {
        velocity = 0.0f;
    }
}

void ScrollPhysics::Step(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    if (dragging) {
        // The release speed is the finger's recent speed, smoothed over about 0.1 s.
        const float measured = (offset - previousOffset) / seconds;
        // A 0.02 s step closes a fifth of the gap, and the cap stops long steps from overshooting.
        // A finger held still lets the speed fade, so its release does not fling.
        velocity += (measured - velocity) * std::min(1.0f, seconds * 10.0f);
        previousOffset = offset;
        return;
    }
    const float over = Overshoot(offset);
    if (over != 0.0f) {
        if (!elastic) {
            offset -= over;
            velocity = 0.0f;
        } else {
            const float edge = offset - over;
            // The spring takes over the sliding velocity, so a fling past an end carries on a
            // little before it turns back.
            offset = SpringTowards(offset, edge, velocity, elasticity, seconds);
            if (std::abs(offset - edge) < REST_DISTANCE) {
                offset = edge;
                velocity = 0.0f;
            }
        }
    } else if (inertia && velocity != 0.0f) {
        // The power makes the slowdown independent of step length: two half-second steps keep the
        // same fraction as one full second.
        velocity *= std::pow(decelerationRate, seconds);
        if (std::abs(velocity) < REST_SPEED) {
            velocity = 0.0f;
        }
        offset += velocity * seconds;
        if (!elastic) {
            const float clamped = std::clamp(offset, 0.0f, MaxOffset());
            if (clamped != offset) {
                offset = clamped;
                velocity = 0.0f;
            }
        }
    } else {
        velocity = 0.0f;
    }
    previousOffset = offset;
}

bool ScrollPhysics::IsMoving() const {
    return !dragging && (velocity != 0.0f || Overshoot(offset) != 0.0f);
}

float ScrollPhysics::NormalizedPosition() const {
    const float max = MaxOffset();
    return max <= 0.0f ? 1.0f : 1.0f - offset / max;
}

// The speed is judged before it is cleared. Past an end it is kept, because the spring is still
// using it.
bool ScrollPhysics::StopSliding(float speed) {
    const bool fast = std::abs(velocity) > speed;
    if (Overshoot(offset) == 0.0f) {
        velocity = 0.0f;
    }
    return fast;
}

void ScrollPhysics::SetNormalizedPosition(float position) {
    SetOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * MaxOffset());
}

void ScrollPhysics::SetOffset(float value) {
    offset = std::clamp(value, 0.0f, MaxOffset());
    // Moving these along lets a drag in progress continue from the new place and keeps Step from
    // measuring the jump as finger speed.
    dragTarget = offset;
    previousOffset = offset;
    velocity = 0.0f;
}

}  // namespace vistaloom
