// An image widget: a sprite (or, without one, plain colour) filling its rectangle, optionally as a
// rounded rectangle with a border and a soft drop shadow, all drawn per pixel so shapes stay smooth
// at any screen density. Lengths are canvas units. It turns about its centre with its object's own
// rotation about the view axis (layout ignores rotation).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>

#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace vistaloom {

class UiImage : public Cloneable<UiImage, Graphic> {
public:
    // The picture shown, tinted by the colour; none draws the colour alone.
    std::optional<Sprite> sprite;
    // Letterboxes the sprite inside the rectangle instead of stretching it.
    bool preserveAspect = false;
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    glm::vec4 borderColor{0.0f, 0.0f, 0.0f, 0.0f};
    float shadowSize = 0.0f;
    glm::vec2 shadowOffset{0.0f, 0.0f};
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};

    void Draw(const UiDrawContext& context, const RectTransform& rect) const override;
};

}  // namespace vistaloom
