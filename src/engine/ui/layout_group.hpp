// Base of components that place their children (lists, rows). The canvas calls Fit before
// placing the object itself, so a group may size itself to its children, then Arrange to set the
// children's anchors, sizes and positions in the object's laid-out rectangle. Inactive children
// take no room.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class RectTransform;

class LayoutGroup : public Component {
public:
    // Room kept free inside the group's edges, and between neighbouring children; canvas units.
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float spacing = 0.0f;

    // Sizes the object from its children, when the group does that.
    virtual void Fit(RectTransform& self) { (void)self; }
    // Places the active children inside `self` (already laid out).
    virtual void Arrange(const RectTransform& self) = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other) = default;
};

}  // namespace vistaloom
