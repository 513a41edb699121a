/*
 * Holds the anchor arithmetic of a UI rectangle and the result of laying it out. Of supplies the
 * component, Stretch, Place and the offset setters describe the wanted rectangle, and SetLayout
 * stores the computed one. Parts caches the object's UI components by type.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"

namespace vistaloom {

const UiParts& RectTransform::Parts() const {
    const auto& components = GetGameObject().Components();
    // Components are only ever added while the object lives, so the count tells when to look
    // again.
    if (runtime.partsOf != components.size()) {
        runtime.parts = UiParts{};
        for (const auto& component : components) {
            Component* c = component.get();
            // The first matching type wins, so a component lands in one list at most, and only the
            // first mask is kept.
            if (auto* graphic = dynamic_cast<Graphic*>(c)) {
                runtime.parts.graphics.push_back(graphic);
            } else if (auto* group = dynamic_cast<LayoutGroup*>(c)) {
                runtime.parts.layoutGroups.push_back(group);
            } else if (auto* canvasGroup = dynamic_cast<CanvasGroup*>(c)) {
                runtime.parts.canvasGroups.push_back(canvasGroup);
            } else if (auto* mask = dynamic_cast<RectMask*>(c); mask && !runtime.parts.mask) {
                runtime.parts.mask = mask;
            }
        }
        runtime.partsOf = components.size();
    }
    return runtime.parts;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    RectTransform& added = object.AddComponent<RectTransform>();
    added.Stretch();
    return added;
}

void RectTransform::Stretch(glm::vec2 marginMin, glm::vec2 marginMax) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
    // The setters work from the current offsets, so the fields above must be reset first. Margins
    // count inwards, hence the minus for the upper corner.
    SetOffsetMin(marginMin);
    SetOffsetMax(-marginMax);
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMin();
    // Moves the lower corner alone: a change of 10 at pivot 0.5 takes 10 off the size and adds 5
    // to the position, leaving the upper corner still.
    sizeDelta -= change;
    anchoredPosition += change * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::SetLayout(const UiRect& local, glm::vec2 scale, glm::vec2 offset) {
    localRect = local;
    mapScale = scale;
    mapOffset = offset;
    rect.min = local.min * scale + offset;
    rect.max = local.max * scale + offset;
    // A negative scale swaps the corners: 0..100 at scale -1 and offset 50 gives 50..-50,
    // reordered to -50..50.
    if (rect.min.x > rect.max.x) {
        std::swap(rect.min.x, rect.max.x);
    }
    if (rect.min.y > rect.max.y) {
        std::swap(rect.min.y, rect.max.y);
    }
}

}  // namespace vistaloom
