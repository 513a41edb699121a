/*
 * Gives a drawable component a RectTransform when it wakes, and tweens alpha by handing Tween
 * accessors to its whole colour.
 */
#include "engine/ui/graphic.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {

void Graphic::Awake() {
    RectTransform::Of(GetGameObject());
}

Tween Graphic::TweenAlpha(float to, float seconds) {
    return Tween::Alpha([this] { return color; }, [this](glm::vec4 c) { color = c; }, to, seconds,
                        static_cast<const Component*>(this));
}

}  // namespace vistaloom
