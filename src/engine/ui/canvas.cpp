/*
 * Lays out and draws the trees of user interface objects under the enabled canvases. Layout runs
 * from the root down: the canvas takes the screen size divided by its scale factor, and LayoutNode
 * places each child within its parent's local rectangle. DrawNode then walks the same tree,
 * handing alpha and clip down in its context. DrawAll lays each canvas out just before drawing it,
 * so Draw finds a current scale factor and rectangles. Ordered picks the outermost canvases of one
 * world from a list that enabling, disabling and destruction keep up to date.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/input/screen.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {

namespace {

void ArrangeChildren(RectTransform& rect) {
    for (LayoutGroup* group : rect.Parts().layoutGroups) {
        if (group->Enabled()) {
            group->Arrange(rect);
        }
    }
}

// The order of steps matters. Groups fit the object before its anchors and size are read, the
// result is stored before the groups arrange the children, and the children are arranged before
// each is laid out in turn.
void LayoutNode(GameObject& object, const RectTransform& parent) {
    RectTransform& rect = RectTransform::Of(object);
    for (LayoutGroup* group : rect.Parts().layoutGroups) {
        if (group->Enabled()) {
            group->Fit(rect);
        }
    }
    const Transform& transform = object.GetTransform();
    // The transform's x and y are added to the anchored position, so moving the transform shifts
    // the element from its anchored place; z plays no part.
    const glm::vec2 moved(transform.LocalPosition());
    UiRect local = AnchorRect(parent.LocalRect(), rect.anchorMin, rect.anchorMax, rect.pivot,
                              rect.sizeDelta, rect.anchoredPosition + moved);
    // The object's own scale grows it (and everything below) about its pivot.
    const glm::vec2 scale(transform.LocalScale());
    const glm::vec2 pivotPoint = local.min + local.Size() * rect.pivot;
    // The offset keeps the pivot in place under scaling. With the pivot at 100, a scale of 2 and
    // an unscaled parent at offset 0, the offset is 100 - 200 = -100, so 100 maps to 100 and 90
    // maps to 80.
    rect.SetLayout(local, parent.MapScale() * scale,
                   parent.MapScale() * (pivotPoint - pivotPoint * scale) + parent.MapOffset());
    ArrangeChildren(rect);
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i)->GetGameObject();
        if (child.ActiveSelf()) {
            LayoutNode(child, rect);
        }
    }
}

// The context is taken by value, so changes to alpha and clip reach this object and those below it
// but not its siblings. An object without a RectTransform ends the walk for its whole branch.
void DrawNode(const GameObject& object, UiDrawContext context) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const UiParts& parts = rect->Parts();
    for (const CanvasGroup* group : parts.canvasGroups) {
        if (group->Enabled()) {
            // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
            context.alpha *= group->alpha;
        }
    }
    if (context.alpha <= 0.0f) {
        return;  // a faded-out panel costs nothing
    }
    for (const Graphic* graphic : parts.graphics) {
        if (graphic->Enabled()) {
            graphic->Draw(context, *rect);
        }
    }
    // Applied after the object's own graphics are drawn, so the mask clips the children only.
    if (const RectMask* mask = parts.mask; mask && mask->Enabled()) {
        const UiRect& r = rect->Rect();
        // The clip is in screen pixels, hence the scale. Intersecting means a nested mask can only
        // shrink it: a side from 10 to 60 at scale 2 becomes 20 to 120, and within a clip of 0 to
        // 100 it leaves 20 to 100.
        context.clip = {std::max(context.clip.x, r.min.x * context.scale),
                        std::max(context.clip.y, r.min.y * context.scale),
                        std::min(context.clip.z, r.max.x * context.scale),
                        std::min(context.clip.w, r.max.y * context.scale)};
    }
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        const GameObject& child = transform.GetChild(i)->GetGameObject();
        if (child.ActiveSelf()) {
            DrawNode(child, context);
        }
    }
}

// The enabled canvases, so finding them does not scan every component of the world.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

long nextSerial = 1;

glm::vec2 ScreenPixels() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Forget(Canvas* canvas) {
    auto& canvases = EnabledCanvases();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), canvas), canvases.end());
}

}  // namespace

Canvas::~Canvas() {
    // Keeps the shared list free of a dangling pointer, even if the canvas is destroyed while
    // still listed.
    Forget(this);
}

void Canvas::Awake() {
    runtime.serial = nextSerial++;
    RectTransform::Of(GetGameObject());
}

void Canvas::OnEnable() {
    // Removing first keeps a single entry per canvas.
    Forget(this);
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    Forget(this);
}

void Canvas::Layout(glm::vec2 screenPixels) {
    const CanvasScaler* scaler = GetGameObject().GetComponent<CanvasScaler>();
    runtime.scaleFactor =
        scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactor(screenPixels) : 1.0f;
    // A screen 1920 pixels wide at a scale factor of 2 gives a canvas 960 units wide.
    runtime.size = screenPixels / runtime.scaleFactor;
    GameObject& object = GetGameObject();
    RectTransform& root = RectTransform::Of(object);
    // The root fills the canvas whatever its own anchors, position or scale say.
    root.SetLayout(UiRect{{0.0f, 0.0f}, runtime.size}, {1.0f, 1.0f}, {0.0f, 0.0f});
    ArrangeChildren(root);
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i)->GetGameObject();
        if (child.ActiveSelf()) {
            LayoutNode(child, root);
        }
    }
}

void Canvas::Draw(Renderer& renderer) const {
    UiDrawContext context;
    context.renderer = &renderer;
    context.scale = runtime.scaleFactor;
    DrawNode(GetGameObject(), context);
}

std::vector<Canvas*> Canvas::Ordered(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : EnabledCanvases()) {
        // The list is shared by all worlds, so canvases of other worlds are left out here.
        if (&canvas->GetWorld() != &world || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        // A canvas inside another one is just a panel of it.
        const Transform* parent = canvas->GetTransform().Parent();
        // The search begins at the parent, so that a canvas does not find itself.
        if (parent == nullptr ||
            parent->GetGameObject().GetComponentInParent<Canvas>() == nullptr) {
            canvases.push_back(canvas);
        }
    }
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        // Lower sorting orders draw first and so end up underneath. Equal orders fall back to the
        // serial given in Awake, which keeps the order the same from frame to frame.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->runtime.serial < b->runtime.serial;
    });
    return canvases;
}

void Canvas::LayoutAll(World& world) {
    const glm::vec2 screen = ScreenPixels();
    for (Canvas* canvas : Ordered(world)) {
        canvas->Layout(screen);
    }
}

void Canvas::DrawAll(World& world, Renderer& renderer) {
    // Canvases lay out independently, so each can be laid out just before it draws.
    const glm::vec2 screen = ScreenPixels();
    for (Canvas* canvas : Ordered(world)) {
        canvas->Layout(screen);
        canvas->Draw(renderer);
    }
}

}  // namespace vistaloom
