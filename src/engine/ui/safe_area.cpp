/*
 * Keeps one bottom inset in pixels, shared by all SafeArea components, which poll it in Update, so
 * a new value needs no notification.
 */
#include "engine/ui/safe_area.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {
namespace {

float bottomInset = 0.0f;

// Pixels per canvas unit of the canvas above `transform`, or 1 outside a canvas.
float CanvasScale(const Transform& transform) {
    // Starts at the parent, so a Canvas on the object itself is not counted; the nearest one above
    // wins.
    for (const Transform* at = transform.Parent(); at != nullptr; at = at->Parent()) {
        if (const Canvas* canvas = at->GetGameObject().GetComponent<Canvas>()) {
            // The floor keeps the division in BottomInsetIn finite when the scale factor is 0.
            return std::max(canvas->ScaleFactor(), 0.0001f);
        }
    }
    return 1.0f;
}

}  // namespace

float SafeArea::BottomInset() {
    return bottomInset;
}

void SafeArea::SetBottomInset(float pixels) {
    bottomInset = std::max(pixels, 0.0f);
}

float SafeArea::BottomInsetIn(const Transform& transform) {
    // At 2 pixels per unit, a 120 pixel inset gives 60 units.
    return bottomInset / CanvasScale(transform);
}

void SafeArea::Awake() {
    World::AddStaticReset(&bottomInset, [] { bottomInset = 0.0f; });
    // Applies the inset already during Awake, without waiting for the first Update.
    Update();
}

void SafeArea::Update() {
    RectTransform::Of(GetGameObject()).Stretch({0.0f, BottomInsetIn(GetTransform())});
}

}  // namespace vistaloom
