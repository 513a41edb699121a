// Placement of a UI object inside its parent: anchors (fractions of the parent), pivot, size
// delta and anchored position, in canvas units. The object's Transform adds to it: its local
// position moves the widget from its anchored place and its local scale grows it about the pivot,
// so position and scale tweens work on widgets. The canvas writes the laid-out rectangle back.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vistaloom {

class CanvasGroup;
class GameObject;
class Graphic;
class LayoutGroup;
class RectMask;

// The UI components of one object, found once and kept until components are added.
struct UiParts {
    std::vector<Graphic*> graphics;
    std::vector<LayoutGroup*> layoutGroups;
    std::vector<CanvasGroup*> canvasGroups;
    RectMask* mask = nullptr;
};

class RectTransform : public Cloneable<RectTransform> {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};

    // The object's RectTransform, added (stretched over the parent) when it has none.
    static RectTransform& Of(GameObject& object);

    // Stretches over the parent with the given margins (left, bottom) and (right, top).
    void Stretch(glm::vec2 marginMin = {0.0f, 0.0f}, glm::vec2 marginMax = {0.0f, 0.0f});
    // Fixed size at one anchor point of the parent, the pivot on the same point.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});
    // Distance of the lower-left corner from the lower-left anchor, canvas units.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    // Distance of the upper-right corner from the upper-right anchor, canvas units.
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    // Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(glm::vec2 offset);
    // Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(glm::vec2 offset);

    // Laid-out rectangle in canvas units (after scales up the chain), from the last layout.
    const UiRect& Rect() const { return rect; }
    // Laid-out rectangle before this object's own and its parents' scales, in the parent's frame.
    const UiRect& LocalRect() const { return localRect; }

    // Layout use: the frame mapping of this object (canvas = local * scale + offset).
    glm::vec2 MapScale() const { return mapScale; }
    glm::vec2 MapOffset() const { return mapOffset; }
    void SetLayout(const UiRect& local, glm::vec2 scale, glm::vec2 offset);
    // Layout, drawing and hit-test use: the object's UI components.
    const UiParts& Parts() const;

private:
    // The last layout, copied with the placement so a copy has a rectangle before its first one.
    UiRect localRect;
    UiRect rect;
    glm::vec2 mapScale{1.0f, 1.0f};
    glm::vec2 mapOffset{0.0f, 0.0f};
    // A copy finds its own object's parts.
    struct Runtime {
        UiParts parts;
        std::size_t partsOf = static_cast<std::size_t>(-1);  // component count they reflect
    };
    mutable ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
