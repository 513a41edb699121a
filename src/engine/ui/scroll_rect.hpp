// A vertically scrolling list. Its own rectangle is the viewport (give the object a RectMask to
// clip); `content` is a child anchored to the top whose height is the list's (a fitting
// VerticalLayoutGroup sets it). Drags move the content with the finger, a release lets it slide
// and slow down, and pulling past an end rubber-bands and springs back (see ScrollPhysics).
// onValueChanged announces the normalised position (x always 0; y 1 at the top, 0 at the bottom)
// whenever it changes, and a bound scroll bar follows and can drive it. The mouse wheel scrolls it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "engine/ui/scroll_physics.hpp"

namespace vistaloom {

class CloneMap;
class RectTransform;
class Scrollbar;

class ScrollRect : public Cloneable<ScrollRect>, public DragHandler, public ScrollHandler {
public:
    // Canvas units one notch of the mouse wheel moves the list.
    static constexpr float WHEEL_STEP = 160.0f;

    RectTransform* content = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    // The scroll bar is hidden while the whole content fits in the view: there is nothing to
    // scroll, and a bar as long as its track reads as a border.
    bool hideScrollbarWhenContentFits = false;
    Event<glm::vec2> onValueChanged;

    // The motion settings (inertia, deceleration, elasticity) and state.
    ScrollPhysics& Motion() { return motion; }
    const ScrollPhysics& Motion() const { return motion; }
    // 1 at the top, 0 at the bottom.
    float NormalizedPosition() const { return motion.NormalizedPosition(); }
    // Jumps to a normalised position, stopping any motion; uses the extents of the last layout.
    void SetNormalizedPosition(float y);
    // Jumps to `offset` canvas units below the top (clamped to the ends), stopping any motion.
    void ScrollTo(float offset);
    bool IsDragging() const { return motion.IsDragging(); }

    // A finger landing on a sliding list stops it, and that touch selects nothing.
    bool OnPotentialDrag(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    // The wheel moves the list WHEEL_STEP per notch, within its ends, stopping any slide.
    void OnScroll(const PointerEventData& event) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void MeasureExtents();
    void Apply();

    ScrollPhysics motion;
    float reported = 0.0f;
    bool hasReported = false;
};

}  // namespace vistaloom
