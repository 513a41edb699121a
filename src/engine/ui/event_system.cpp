/*
 * Turns a world's touches or mouse state into presses, clicks, drags and scrolls on its widgets.
 * Update lays out the canvases, then feeds PointerDown, PointerMove and PointerUp; a press
 * raycasts for the widget under it and climbs to the nearest ancestors with handlers, and a record
 * per pointer keeps that choice until release. A static list of enabled systems decides who
 * routes: the first one enabled in each world. The fixed step count is noted along the way, so
 * that game code in a fixed step can ask whether the UI had the pointer.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {

namespace {

constexpr int MOUSE = -1;

// Searches children from last to first and the object itself after them, the reverse of drawing
// order, so the topmost widget wins. An inactive object, or one without a RectTransform, hides its
// whole subtree from the pointer.
GameObject* RaycastNode(GameObject& object, glm::vec2 point, const UiRect& clip) {
    if (!object.ActiveSelf()) {
        return nullptr;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return nullptr;
    }
    const UiParts& parts = rect->Parts();
    // Returning here skips the children too, so a group further down cannot make its part block
    // the pointer again.
    for (const CanvasGroup* group : parts.canvasGroups) {
        if (group->Enabled() && !group->blocksRaycasts) {
            return nullptr;
        }
    }
    // The mask narrows the clip for the children only; the object's own test below still uses the
    // clip it was given.
    UiRect inner = clip;
    if (parts.mask != nullptr && parts.mask->Enabled()) {
        inner = clip.Intersect(rect->Rect());
    }
    const Transform& transform = object.GetTransform();
    for (std::size_t i = transform.ChildCount(); i-- > 0;) {
        if (GameObject* hit = RaycastNode(transform.GetChild(i)->GetGameObject(), point, inner)) {
            return hit;
        }
    }
    // Tested only after the children, so a child that reaches outside its parent's rectangle can
    // still be hit unless a mask cuts it off.
    if (!clip.Contains(point) || !rect->Rect().Contains(point)) {
        return nullptr;
    }
    for (const Graphic* graphic : parts.graphics) {
        if (graphic->Enabled() && graphic->raycastTarget) {
            return &object;
        }
    }
    return nullptr;
}

// The list is complete before the caller invokes any handler, so a component added by one of them
// is not called in the same round.
template <class Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
    std::vector<Handler*> found;
    for (const auto& component : object.Components()) {
        if (auto* handler = dynamic_cast<Handler*>(component.get());
            handler && component->IsActiveAndEnabled()) {
            found.push_back(handler);
        }
    }
    return found;
}

// Starts at the object itself: a hit on a label inside a button finds the button. Objects whose
// handlers are all disabled are passed over and the climb goes on.
template <class Handler>
GameObject* HandlerAbove(GameObject* object) {
    for (Transform* at = object ? &object->GetTransform() : nullptr; at; at = at->Parent()) {
        if (!HandlersOn<Handler>(at->GetGameObject()).empty()) {
            return &at->GetGameObject();
        }
    }
    return nullptr;
}

// The pointer may be left over from an earlier frame, so it is looked up among the live objects
// before it is dereferenced; the order of the two tests matters. An object already marked for
// destruction counts as gone.
bool Alive(World& world, const GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    const std::vector<GameObject*> objects = world.Objects();
    return std::find(objects.begin(), objects.end(), object) != objects.end() &&
           !object->IsDestroying();
}

// Enabled event systems in the order they were enabled.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

void Forget(EventSystem* system) {
    auto& systems = EnabledSystems();
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

}  // namespace

EventSystem::~EventSystem() {
    Forget(this);
}

// When the routing system is disabled it leaves the list, and the next one enabled in the same
// world takes over.
EventSystem* EventSystem::Current(World& world) {
    for (EventSystem* system : EnabledSystems()) {
        if (&system->GetWorld() == &world) {
            return system;
        }
    }
    return nullptr;
}

// Removing first keeps a single entry per system, placed behind those already enabled.
void EventSystem::OnEnable() {
    Forget(this);
    EnabledSystems().push_back(this);
}

// Walks the canvases top first and stops at the first hit, so a graphic without handlers still
// shields what lies below. Pixels become canvas units through the last layout's scale: 300 pixels
// at scale 2 are 150 units.
EventSystem::Hit EventSystem::Raycast(World& world, glm::vec2 pixels) {
    const std::vector<Canvas*> canvases = Canvas::Ordered(world);
    const UiRect everywhere{{-1e9f, -1e9f}, {1e9f, 1e9f}};
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const glm::vec2 point = pixels / (*it)->ScaleFactor();
        if (GameObject* hit = RaycastNode((*it)->GetGameObject(), point, everywhere)) {
            return {hit, *it};
        }
    }
    return {};
}

float EventSystem::Threshold() const {
    if (dragThreshold > 0.0f) {
        return dragThreshold;
    }
    // At 96 dpi, 3.84 is raised to 10 pixels; at 400 dpi the threshold is 16.
    return std::max(10.0f, Screen::Dpi() * 0.04f);
}

// The result points into the vector, so adding or removing a pointer invalidates it.
EventSystem::Pointer* EventSystem::Find(int pointerId) {
    for (Pointer& pointer : runtime.pointers) {
        if (pointer.id == pointerId) {
            return &pointer;
        }
    }
    return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int pointerId) const {
    return const_cast<EventSystem*>(this)->Find(pointerId);
}

GameObject* EventSystem::Pressed(int pointerId) const {
    const Pointer* pointer = Find(pointerId);
    return pointer ? pointer->press : nullptr;
}

void EventSystem::ForgetDestroyed(Pointer& pointer) const {
    World& world = GetWorld();
    if (pointer.hit != nullptr && !Alive(world, pointer.hit)) {
        pointer.hit = nullptr;
    }
    if (pointer.press != nullptr && !Alive(world, pointer.press)) {
        pointer.press = nullptr;
    }
    if (pointer.drag != nullptr && !Alive(world, pointer.drag)) {
        pointer.drag = nullptr;
    }
}

// A second press with the same id first cancels the old one, which keeps one record per id.
void EventSystem::PointerDown(int pointerId, glm::vec2 pixels) {
    if (Find(pointerId) != nullptr) {
        PointerUp(pointerId, pixels, true);
    }
    Pointer pointer;
    pointer.id = pointerId;
    pointer.pressPosition = pixels;
    pointer.position = pixels;
    const Hit hit = Raycast(GetWorld(), pixels);
    pointer.hit = hit.object;
    // Kept apart from hit, which is cleared when the widget is destroyed: the pointer still counts
    // as the UI's until it is released.
    pointer.onWidget = hit.object != nullptr;
    pointer.canvasScale = hit.canvas ? hit.canvas->ScaleFactor() : 1.0f;
    pointer.press = HandlerAbove<PointerHandler>(hit.object);
    pointer.drag = HandlerAbove<DragHandler>(hit.object);
    if (pointer.drag != nullptr) {
        PointerEventData event{pointerId, pixels, pixels, {0.0f, 0.0f}, pointer.canvasScale};
        bool taken = false;
        for (DragHandler* handler : HandlersOn<DragHandler>(*pointer.drag)) {
            // The call stands left of the || so that every handler is asked, even after one has
            // accepted.
            taken = handler->OnPotentialDrag(event) || taken;
        }
        // The drag object claims the press at once, so the widget under the pointer gets neither
        // OnPointerDown nor a click.
        if (taken && pointer.press != pointer.drag) {
            pointer.press = nullptr;
        }
    }
    // Stored before OnPointerDown runs, so a handler that calls Pressed there already gets its
    // object.
    runtime.pointers.push_back(pointer);
    if (pointer.onWidget) {
        NoteWidgetPointer();
    }
    if (pointer.press != nullptr) {
        PointerEventData event{pointerId, pixels, pixels, {0.0f, 0.0f}, pointer.canvasScale};
        for (PointerHandler* handler : HandlersOn<PointerHandler>(*pointer.press)) {
            handler->OnPointerDown(event);
        }
    }
}

void EventSystem::PointerMove(int pointerId, glm::vec2 pixels) {
    Pointer* pointer = Find(pointerId);
    if (pointer == nullptr || pixels == pointer->position) {
        return;
    }
    ForgetDestroyed(*pointer);
    // Built before the stored position is overwritten, because the delta needs the old one: from
    // (100, 200) to (103, 204) it is (3, 4).
    PointerEventData event{pointerId, pixels, pointer->pressPosition, pixels - pointer->position,
                           pointer->canvasScale};
    pointer->position = pixels;
    if (!pointer->moved) {
        // Measured from the press position, not from the last move, so small moves add up: with a
        // threshold of 10, two moves of 6 the same way start the drag on the second.
        if (glm::length(pixels - pointer->pressPosition) < Threshold()) {
            return;
        }
        pointer->moved = true;
        if (pointer->drag == nullptr) {
            return;  // nothing to drag: the press stays and may still click
        }
        if (pointer->press != nullptr && pointer->press != pointer->drag) {
            // The scroll takes over: the row under the finger is released without a click.
            for (PointerHandler* handler : HandlersOn<PointerHandler>(*pointer->press)) {
                handler->OnPointerUp(event);
            }
            // With the press cleared, PointerUp sends neither a second OnPointerUp nor a click.
            pointer->press = nullptr;
        }
        for (DragHandler* handler : HandlersOn<DragHandler>(*pointer->drag)) {
            handler->OnBeginDrag(event);
        }
    }
    // The move that crosses the threshold falls through to here, so OnBeginDrag and the first
    // OnDrag get the same event.
    if (pointer->drag != nullptr) {
        for (DragHandler* handler : HandlersOn<DragHandler>(*pointer->drag)) {
            handler->OnDrag(event);
        }
    }
}

bool EventSystem::HoldsPointerOnWidget() const {
    return std::any_of(runtime.pointers.begin(), runtime.pointers.end(),
                       [](const Pointer& pointer) { return pointer.onWidget; });
}

bool EventSystem::UiHasPointer(World& world) {
    const EventSystem* system = Current(world);
    if (system == nullptr) {
        return false;
    }
    // Inside a step the count has already moved past the frames it covers.
    const std::optional<long>& noted = system->runtime.widgetPointerAtStep;
    // If 50 was noted during Update, the next fixed step reads a count of 51 and matches; the one
    // after reads 52 and does not. A tap pressed and released between two steps is thus still seen
    // by one of them.
    return system->HoldsPointerOnWidget() ||
           (noted.has_value() && *noted == world.Clock().fixedStepCount - 1);
}

void EventSystem::NoteWidgetPointer() {
    runtime.widgetPointerAtStep = GetWorld().Clock().fixedStepCount;
}

void EventSystem::PointerUp(int pointerId, glm::vec2 pixels, bool cancelled) {
    // Handles the last stretch of movement first, so a release far from the last position can
    // still start a drag before it ends.
    PointerMove(pointerId, pixels);
    Pointer* found = Find(pointerId);
    if (found == nullptr) {
        return;
    }
    // Copied and erased before any handler runs, so handlers called from here on no longer find
    // this pointer among the held ones.
    Pointer pointer = *found;
    runtime.pointers.erase(runtime.pointers.begin() + (found - runtime.pointers.data()));
    ForgetDestroyed(pointer);
    PointerEventData event{
        pointerId, pixels, pointer.pressPosition, {0.0f, 0.0f}, pointer.canvasScale};
    if (pointer.moved && pointer.drag != nullptr) {
        for (DragHandler* handler : HandlersOn<DragHandler>(*pointer.drag)) {
            handler->OnEndDrag(event);
        }
    }
    if (pointer.press == nullptr) {
        return;
    }
    // Sent on a cancel or a release elsewhere too, so a pressed look can be undone; only the click
    // depends on where the pointer comes up.
    for (PointerHandler* handler : HandlersOn<PointerHandler>(*pointer.press)) {
        handler->OnPointerUp(event);
    }
    // A tap: the pointer comes up over what it pressed, and no drag took it.
    if (!cancelled &&
        HandlerAbove<PointerHandler>(Raycast(GetWorld(), pixels).object) == pointer.press) {
        for (PointerHandler* handler : HandlersOn<PointerHandler>(*pointer.press)) {
            handler->OnPointerClick(event);
        }
    }
}

void EventSystem::Update() {
    World& world = GetWorld();
    if (Current(world) != this) {
        if (!runtime.warnedIdle) {
            LogWarning("EventSystem on ", GetGameObject().Name(),
                       " stays idle: another one already routes the pointer");
            runtime.warnedIdle = true;
        }
        return;
    }
    // Raycasts read the rectangles and scale factors, so the layout has to come before any input
    // is handled.
    Canvas::LayoutAll(world);
    // Noted before the input is handled, so a pointer released in this frame still counts for the
    // next fixed step.
    if (HoldsPointerOnWidget()) {
        NoteWidgetPointer();
    }
    const InputState& input = world.GetInput();
    if (input.TouchCount() > 0) {
        for (int i = 0; i < input.TouchCount(); ++i) {
            const Touch& touch = input.GetTouch(i);
            switch (touch.phase) {
                case ETouchPhase::Began:
                    PointerDown(touch.fingerId, touch.position);
                    break;
                case ETouchPhase::Moved:
                case ETouchPhase::Stationary:
                    PointerMove(touch.fingerId, touch.position);
                    break;
                case ETouchPhase::Ended:
                    PointerUp(touch.fingerId, touch.position);
                    break;
                case ETouchPhase::Canceled:
                    PointerUp(touch.fingerId, touch.position, true);
                    break;
            }
        }
        return;
    }
    const glm::vec2 mouse = input.MousePosition();
    if (input.MouseScrollDelta() != glm::vec2(0.0f)) {
        Scroll(mouse, input.MouseScrollDelta());
    }
    if (input.GetMouseButtonDown(0)) {
        PointerDown(MOUSE, mouse);
        runtime.mouseDown = true;
    } else if (runtime.mouseDown) {
        PointerMove(MOUSE, mouse);
    }
    // Frames with touches return before this point and can miss the button's release, so a button
    // that is no longer held ends the press as well. Pressed and released within one frame, it
    // gets both calls here.
    if (runtime.mouseDown && (input.GetMouseButtonUp(0) || !input.GetMouseButton(0))) {
        PointerUp(MOUSE, mouse);
        runtime.mouseDown = false;
    }
}

// Needs no pointer record: the wheel goes to the nearest scroll handler at or above the widget
// under the mouse, pressed or not.
void EventSystem::Scroll(glm::vec2 pixels, glm::vec2 notches) {
    const Hit hit = Raycast(GetWorld(), pixels);
    GameObject* target = HandlerAbove<ScrollHandler>(hit.object);
    if (target == nullptr) {
        return;
    }
    PointerEventData event{
        MOUSE, pixels, pixels, {0.0f, 0.0f}, hit.canvas ? hit.canvas->ScaleFactor() : 1.0f};
    event.scrollDelta = notches;
    for (ScrollHandler* handler : HandlersOn<ScrollHandler>(*target)) {
        handler->OnScroll(event);
    }
}

void EventSystem::OnDisable() {
    Forget(this);
    // Cancels what is still held, so its handlers get OnEndDrag and OnPointerUp but no click.
    // PointerUp removes the record each time, which ends the loop.
    while (!runtime.pointers.empty()) {
        PointerUp(runtime.pointers.back().id, runtime.pointers.back().position, true);
    }
    runtime.mouseDown = false;
}

}  // namespace vistaloom
