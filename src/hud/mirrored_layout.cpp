/*
 * Reflects widgets horizontally in place, without a saved copy of the layout. Mirror undoes itself
 * when applied twice, so the flag in SetMirrored must filter out repeated requests.
 */
#include "hud/mirrored_layout.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {
namespace {

void Mirror(RectTransform& rect) {
    // Kept because the next line overwrites it: anchors 0.75 to 1 become 0 to 0.25.
    const float minX = rect.anchorMin.x;
    rect.anchorMin.x = 1.0f - rect.anchorMax.x;
    rect.anchorMax.x = 1.0f - minX;
    rect.pivot.x = 1.0f - rect.pivot.x;
    rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

}  // namespace

void MirroredLayout::SetMirrored(bool mirrored) {
    if (mirrored == runtime.mirrored) {
        return;
    }
    runtime.mirrored = mirrored;
    for (RectTransform* widget : widgets) {
        if (widget != nullptr) {
            Mirror(*widget);
        }
    }
}

void MirroredLayout::OnCloned(const CloneMap& map) {
    for (RectTransform*& widget : widgets) {
        widget = map.Remap(widget);
    }
}

}  // namespace vistaloom
