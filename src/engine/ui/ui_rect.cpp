/*
 * Computes overlaps and anchored placement for UI rectangles, one axis independent of the other.
 */
#include "engine/ui/ui_rect.hpp"

#include <glm/common.hpp>

namespace vistaloom {

UiRect UiRect::Intersect(const UiRect& other) const {
    UiRect out{glm::max(min, other.min), glm::min(max, other.max)};
    // Spans 0..10 and 20..30 give min 20 and max 10; raising max to 20 leaves zero size, never a
    // negative one.
    out.max = glm::max(out.max, out.min);
    return out;
}

UiRect AnchorRect(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                  glm::vec2 sizeDelta, glm::vec2 anchoredPosition) {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 low = parent.min + anchorMin * parentSize;
    const glm::vec2 high = parent.min + anchorMax * parentSize;
    const glm::vec2 size = (high - low) + sizeDelta;
    // Parent 0..100, anchors 0 and 1, sizeDelta -20, pivot 0.5: size 80 about point 50, so 10..90.
    const glm::vec2 pivotPoint = low + (high - low) * pivot + anchoredPosition;
    UiRect out;
    out.min = pivotPoint - size * pivot;
    out.max = out.min + size;
    return out;
}

}  // namespace vistaloom
