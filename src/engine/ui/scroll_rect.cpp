/*
 * Connects pointer events and the scroll bar to the motion object, then shows the result. Calls
 * that depend on the ends run MeasureExtents first, then change the motion, and Apply writes the
 * offset to the content, updates the bar and announces a changed position. Without content,
 * measuring and applying do nothing.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/clone_map.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scrollbar.hpp"

namespace vistaloom {

void ScrollRect::SetNormalizedPosition(float y) {
    MeasureExtents();
    motion.SetNormalizedPosition(y);
    Apply();
}

void ScrollRect::ScrollTo(float offset) {
    MeasureExtents();
    motion.SetOffset(offset);
    Apply();
}

bool ScrollRect::OnPotentialDrag(const PointerEventData& event) {
    (void)event;
    // Slower than this, the list is all but still and a tap means the row under it.
    constexpr float SLIDING_SPEED = 60.0f;
    return motion.StopSliding(SLIDING_SPEED);
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    (void)event;
    MeasureExtents();
    motion.BeginDrag();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    motion.Drag(event.CanvasDelta().y);
    Apply();
}

void ScrollRect::OnEndDrag(const PointerEventData& event) {
    (void)event;
    motion.EndDrag();
}

void ScrollRect::OnScroll(const PointerEventData& event) {
    // A finger holding the list wins over the wheel.
    if (motion.IsDragging()) {
        return;
    }
    MeasureExtents();
    // A turn away from the player shows what lies above.
    motion.SetOffset(motion.Offset() - event.scrollDelta.y * WHEEL_STEP);
    Apply();
}

void ScrollRect::Update() {
    MeasureExtents();
    // A held bar drives the list, and Apply leaves the bar's value alone meanwhile, so the two do
    // not pull against each other.
    if (verticalScrollbar != nullptr && verticalScrollbar->IsDragging()) {
        motion.SetNormalizedPosition(verticalScrollbar->Value());
    } else {
        motion.Step(Time::UnscaledDeltaTime());
    }
    Apply();
}

void ScrollRect::OnDisable() {
    // A list hidden mid-fling shows at rest, inside its ends, when it comes back.
    if (motion.IsDragging()) {
        motion.EndDrag();
    }
    // Setting the offset to itself is enough: SetOffset clamps it and clears the velocity.
    motion.SetOffset(motion.Offset());
    Apply();
}

void ScrollRect::MeasureExtents() {
    if (content == nullptr) {
        return;
    }
    // Both heights are taken before scaling, the same units as the anchored position that Apply
    // writes.
    const float viewport = RectTransform::Of(GetGameObject()).LocalRect().Size().y;
    motion.SetExtents(viewport, content->LocalRect().Size().y);
}

void ScrollRect::Apply() {
    if (content == nullptr) {
        return;
    }
    // Canvas y grows upwards, so a larger offset lifts the content and brings lower rows into
    // view.
    content->anchoredPosition.y = motion.Offset();
    // Past an end this leaves 0..1: an offset of -60 with a MaxOffset of 600 gives 1.1. Listeners
    // get that value, while the bar clamps it.
    const float position = motion.NormalizedPosition();
    if (verticalScrollbar != nullptr) {
        const float contentHeight = content->LocalRect().Size().y;
        const float viewport = RectTransform::Of(GetGameObject()).LocalRect().Size().y;
        // A viewport of 400 over content of 1600 gives a handle a quarter of the track long.
        verticalScrollbar->SetSize(contentHeight > 0.0f ? viewport / contentHeight : 1.0f);
        if (hideScrollbarWhenContentFits) {
            // The half unit of slack keeps rounding in the layout from showing a bar for content
            // that fits.
            verticalScrollbar->GetGameObject().SetActive(contentHeight > viewport + 0.5f);
        }
        if (!verticalScrollbar->IsDragging()) {
            verticalScrollbar->SetValueWithoutNotify(position);
        }
    }
    if (!hasReported) {
        hasReported = true;
        reported = position;  // the starting place is no change
    } else if (std::abs(position - reported) > 1e-6f) {
        reported = position;
        onValueChanged.Announce({0.0f, position});
    }
}

void ScrollRect::OnCloned(const CloneMap& map) {
    // The copied pointers still name the source's objects until they are remapped.
    content = map.Remap(content);
    verticalScrollbar = map.Remap(verticalScrollbar);
}

}  // namespace vistaloom
