// Stacks the active children from the top down, each as tall as its own height (sizeDelta.y) and
// as wide as the group minus the padding, with `spacing` between them. With fitHeight the group
// takes the height of its stack, which is what a scrolling list's content needs.
#pragma once

#include "engine/ui/layout_group.hpp"

namespace vistaloom {

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, LayoutGroup> {
public:
    bool fitHeight = true;

    // Height of the stack of the active children, padding included, canvas units.
    float StackHeight() const;

    void Fit(RectTransform& self) override;
    void Arrange(const RectTransform& self) override;
};

}  // namespace vistaloom
