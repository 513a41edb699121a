// Lines the active children up from the left in equal cells that fill the group's height minus
// the padding. With `columns` set (2 for the gallery's rows of two) the cells are that wide even
// when fewer children are present, so a lone last item keeps its size and place.
#pragma once

#include "engine/ui/layout_group.hpp"

namespace vistaloom {

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LayoutGroup> {
public:
    // Cells per row; 0 divides the width among the active children.
    int columns = 0;

    void Arrange(const RectTransform& self) override;
};

}  // namespace vistaloom
