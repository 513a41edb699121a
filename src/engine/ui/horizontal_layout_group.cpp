/*
 * Lays a row out by pinning each cell to the group's left edge and stretching it over the padded
 * height.
 */
#include "engine/ui/horizontal_layout_group.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {

void HorizontalLayoutGroup::Arrange(const RectTransform& self) {
    const Transform& transform = GetTransform();
    std::vector<RectTransform*> cells;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i)->GetGameObject();
        if (child.ActiveSelf()) {
            cells.push_back(&RectTransform::Of(child));
        }
    }
    const int count = columns > 0 ? columns : static_cast<int>(cells.size());
    if (count == 0) {
        return;
    }
    // Gaps lie only between cells, so an inner width of 210 with spacing 10 and two cells gives
    // 100 each. The clamp keeps a narrow group from producing negative widths.
    const float inner = self.LocalRect().Size().x - paddingLeft - paddingRight;
    const float width = std::max(
        0.0f, (inner - spacing * static_cast<float>(count - 1)) / static_cast<float>(count));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        RectTransform& rect = *cells[i];
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 1.0f};
        rect.pivot = {0.0f, 0.5f};
        // Stretched anchors make the height relative: paddings of 10 above and 4 below take 14
        // off, and the centre moves by -3.
        rect.sizeDelta = {width, -(paddingTop + paddingBottom)};
        rect.anchoredPosition = {paddingLeft + static_cast<float>(i) * (width + spacing),
                                 (paddingBottom - paddingTop) * 0.5f};
    }
}

}  // namespace vistaloom
