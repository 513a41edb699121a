/*
 * Sets the list's side padding and its items' heights from the view width, leaving the actual
 * stacking to the vertical list.
 */
#include "gallery/gallery_column.hpp"

#include <algorithm>

#include "engine/scene/clone_map.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/vertical_layout_group.hpp"

namespace vistaloom {

float GalleryColumn::ColumnWidth(float viewWidth) const {
    // A view of 1920 with the default limits gives 1040, one of 400 gives 320, and one of 60 gives
    // 0 instead of -20.
    return std::max(std::min(viewWidth - 2.0f * margin, maxWidth), 0.0f);
}

void GalleryColumn::Arrange(const RectTransform& self) {
    if (content == nullptr || list == nullptr) {
        return;
    }
    const float viewWidth = self.LocalRect().Size().x;
    const float column = ColumnWidth(viewWidth);
    // Equal padding centres the column: 1920 minus 1040 leaves 440 a side.
    list->paddingLeft = list->paddingRight = (viewWidth - column) * 0.5f;
    const Transform& items = content->GetTransform();
    for (std::size_t i = 0; i < items.ChildCount(); ++i) {
        GameObject& child = items.GetChild(i)->GetGameObject();
        if (const ColumnItem* item = child.GetComponent<ColumnItem>()) {
            // The stacking list reads this height later; children without a ColumnItem keep their
            // own.
            RectTransform::Of(child).sizeDelta.y =
                column * item->heightPerWidth + item->extraHeight;
        }
    }
}

void GalleryColumn::OnCloned(const CloneMap& map) {
    content = map.Remap(content);
    list = map.Remap(list);
}

}  // namespace vistaloom
