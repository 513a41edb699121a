// The gallery list's column on any screen shape: GalleryColumn, on the scroll view, keeps the
// content at most maxWidth wide and centred (a landscape screen gets a column, not a stretched
// grid), and gives every content child that carries a ColumnItem the height its width asks for,
// so picture rows stay square and card pictures keep their proportions. It runs as the view is
// laid out, before the content is, so a new screen size is right in the same frame.
#pragma once

#include "engine/ui/layout_group.hpp"

namespace vistaloom {

class RectTransform;
class VerticalLayoutGroup;

// The height of one item of the column: column width times heightPerWidth, plus extraHeight.
class ColumnItem : public Cloneable<ColumnItem> {
public:
    float heightPerWidth = 0.0f;
    float extraHeight = 0.0f;
};

class GalleryColumn : public Cloneable<GalleryColumn, LayoutGroup> {
public:
    // The scroll content and its stacking list (set in the scene).
    RectTransform* content = nullptr;
    VerticalLayoutGroup* list = nullptr;
    // Widest the column gets, and the least room kept on each side; canvas units.
    float maxWidth = 1040.0f;
    float margin = 40.0f;

    // The column's width in a view `viewWidth` wide.
    float ColumnWidth(float viewWidth) const;

    void Arrange(const RectTransform& self) override;

protected:
    void OnCloned(const CloneMap& map) override;
};

}  // namespace vistaloom
