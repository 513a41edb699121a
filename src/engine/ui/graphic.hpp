// Base of everything the UI draws (images, texts): a colour with alpha, a tint that buttons and
// toggles set for their pressed and disabled looks, and whether it catches the pointer. A
// disabled graphic component neither draws nor catches the pointer.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/ui_draw_context.hpp"

namespace vistaloom {

class RectTransform;

class Graphic : public Component {
public:
    // Catches the pointer (and so hides what lies below from it).
    bool raycastTarget = true;

    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
    // Multiplier set by the selectable that uses this graphic as its look.
    glm::vec4 Tint() const { return tint; }
    void SetTint(glm::vec4 value) { tint = value; }
    // Colour as drawn before canvas-group alpha: colour times tint.
    glm::vec4 DrawnColor() const { return color * tint; }

    // A tween of the alpha to `to` over `seconds`, keeping red, green and blue.
    Tween TweenAlpha(float to, float seconds);

    // Submits the graphic's quads for its laid-out rectangle.
    virtual void Draw(const UiDrawContext& context, const RectTransform& rect) const = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic& other) = default;
    void Awake() override;

private:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace vistaloom
