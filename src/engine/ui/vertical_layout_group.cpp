/*
 * Measures and places a vertical stack of children. Fit writes the group's own height, while
 * Arrange writes each active child's anchors, pivot, size and position. Both get heights from
 * ChildHeight and skip inactive children, so the measured height matches the placed stack.
 */
#include "engine/ui/vertical_layout_group.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {

namespace {

// A child's height; a nested fitting list is measured now, so the whole stack is right in one
// layout pass.
float ChildHeight(GameObject& child) {
    // Recurses through StackHeight for nested lists; a disabled or non-fitting one counts by its
    // sizeDelta.
    const auto* list = child.GetComponent<VerticalLayoutGroup>();
    if (list != nullptr && list->Enabled() && list->fitHeight) {
        return list->StackHeight();
    }
    return RectTransform::Of(child).sizeDelta.y;
}

}  // namespace

float VerticalLayoutGroup::StackHeight() const {
    const Transform& transform = GetTransform();
    float height = paddingTop + paddingBottom;
    int placed = 0;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i)->GetGameObject();
        if (!child.ActiveSelf()) {
            continue;
        }
        // Spacing goes only between children: three of 100 with spacing 10 and padding 20 at each
        // end make 360.
        height += ChildHeight(child) + (placed > 0 ? spacing : 0.0f);
        ++placed;
    }
    return height;
}

void VerticalLayoutGroup::Fit(RectTransform& self) {
    if (fitHeight) {
        self.sizeDelta.y = StackHeight();
    }
}

void VerticalLayoutGroup::Arrange(const RectTransform& self) {
    (void)self;
    const Transform& transform = GetTransform();
    float cursor = paddingTop;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i)->GetGameObject();
        if (!child.ActiveSelf()) {
            continue;
        }
        RectTransform& rect = RectTransform::Of(child);
        const float height = ChildHeight(child);
        rect.anchorMin = {0.0f, 1.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.pivot = {0.5f, 1.0f};
        // Anchors span the parent's width, so a negative size trims it. In a group 400 wide,
        // padding 30 left and 10 right gives width 360 shifted by 10, covering 30..390.
        rect.sizeDelta = {-(paddingLeft + paddingRight), height};
        // The cursor counts down from the top edge while y points up, hence the minus.
        rect.anchoredPosition = {(paddingLeft - paddingRight) * 0.5f, -cursor};
        cursor += height + spacing;
    }
}

}  // namespace vistaloom
