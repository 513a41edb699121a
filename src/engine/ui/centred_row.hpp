// Lines the active children up side by side, each at its own size, `spacing` apart, the whole
// row centred in the group, so hiding one closes the gap and keeps the rest centred. The order
// is that of the children's horizontal anchors, left to right: a layout mirrored for the other
// hand (which reflects the anchors) lines them up the other way round.
#pragma once

#include "engine/ui/layout_group.hpp"

namespace vistaloom {

class CentredRow : public Cloneable<CentredRow, LayoutGroup> {
public:
    void Arrange(const RectTransform& self) override;
};

}  // namespace vistaloom
