/*
 * Spreads a row's active children over its width by rewriting only their right anchor and
 * horizontal position; sizes and vertical values stay as they are.
 */
#include "engine/ui/centred_row.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {

void CentredRow::Arrange(const RectTransform& self) {
    const Transform& transform = GetTransform();
    std::vector<RectTransform*> cells;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i)->GetGameObject();
        if (child.ActiveSelf()) {
            cells.push_back(&RectTransform::Of(child));
        }
    }
    // Stable, so cells with equal anchors keep their sibling order.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const RectTransform* a, const RectTransform* b) {
                         return a->anchorMin.x < b->anchorMin.x;
                     });
    // The max keeps the unsigned subtraction from wrapping when no child is active.
    float total = spacing * static_cast<float>(std::max<std::size_t>(cells.size(), 1) - 1);
    for (const RectTransform* cell : cells) {
        total += cell->sizeDelta.x;
    }
    const float width = self.LocalRect().Size().x;
    // Width 400, no padding, two cells of 100 and spacing 20: total is 220, so the cells start at
    // 90 and 210.
    float left = paddingLeft + (width - paddingLeft - paddingRight - total) * 0.5f;
    for (RectTransform* cell : cells) {
        // Each keeps its anchor (the order's key): the offset brings its pivot where it goes.
        cell->anchorMax.x = cell->anchorMin.x;
        cell->anchoredPosition.x =
            left + cell->pivot.x * cell->sizeDelta.x - cell->anchorMin.x * width;
        left += cell->sizeDelta.x + spacing;
    }
}

}  // namespace vistaloom
