// A rectangle of the UI in canvas units, origin bottom-left, y up (screen pixels divided by the
// canvas scale), and the anchoring rule that places a child inside its parent.
#pragma once

#include <glm/vec2.hpp>

namespace vistaloom {

struct UiRect {
    glm::vec2 min{0.0f, 0.0f};
    glm::vec2 max{0.0f, 0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // True when the point lies inside or on the edge.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    // The part shared with `other`; empty (zero size) when they do not overlap.
    UiRect Intersect(const UiRect& other) const;
    bool operator==(const UiRect& other) const { return min == other.min && max == other.max; }
};

// Where a child goes inside `parent`: its anchors are fractions of the parent (0,0 bottom-left,
// 1,1 top-right); the size is the anchors' span plus `sizeDelta`; the pivot (fractions of the
// child) sits at the anchors' pivot point moved by `anchoredPosition`.
UiRect AnchorRect(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                  glm::vec2 sizeDelta, glm::vec2 anchoredPosition);

}  // namespace vistaloom
