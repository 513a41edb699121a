/*
 * Creates widgets in two steps: Stretched or Placed makes a child object with its rectangle, then
 * Panel or Text puts the visible component on it. The button builders combine these, with a
 * shadowed panel as the face and a stretched child for the glyph or label. Objects belong to the
 * world; callers get references, and may pass a pointer to receive the inner text.
 */
#include "app/ui_kit.hpp"

#include "app/hud_style.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace vistaloom {

GameObject& UiKit::Stretched(World& world, GameObject& parent, const std::string& name,
                             glm::vec2 marginMin, glm::vec2 marginMax) {
    GameObject& object = world.CreateGameObject(name, &parent.GetTransform());
    RectTransform::Of(object).Stretch(marginMin, marginMax);
    return object;
}

GameObject& UiKit::Placed(World& world, GameObject& parent, const std::string& name,
                          glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    GameObject& object = world.CreateGameObject(name, &parent.GetTransform());
    RectTransform::Of(object).Place(anchor, size, position);
    return object;
}

// Adds a new UiImage on each call, so call it once per object. Without a shadow, the shadow fields
// keep their defaults.
UiImage& UiKit::Panel(GameObject& object, glm::vec4 color, float cornerRadius, bool withShadow) {
    UiImage& image = object.AddComponent<UiImage>();
    image.SetColor(color);
    image.cornerRadius = cornerRadius;
    if (withShadow) {
        image.shadowSize = HudStyle::SHADOW_SIZE;
        image.shadowOffset = {0.0f, -8.0f};
        image.shadowColor = HudStyle::SHADOW;
    }
    return image;
}

UiText& UiKit::Text(GameObject& object, const std::string& fontFile, const std::string& text,
                    float size, glm::vec4 color) {
    UiText& widget = object.AddComponent<UiText>();
    widget.font = FontLibrary::Get(fontFile);
    widget.fontSize = size;
    widget.SetText(text);
    widget.SetColor(color);
    widget.alignment = ETextAlign::MiddleCenter;
    return widget;
}

// A corner radius of half the diameter turns the square panel into a circle. The face is also the
// button's target graphic, and the glyph lies on a child so that it can be recoloured or swapped
// through `icon`.
Button& UiKit::IconButton(World& world, GameObject& parent, const std::string& name,
                          glm::vec2 anchor, glm::vec2 position, float diameter,
                          const std::string& glyph, float glyphSize, glm::vec4 fill, glm::vec4 ink,
                          UiText** icon) {
    GameObject& object = Placed(world, parent, name, anchor, {diameter, diameter}, position);
    UiImage& face = Panel(object, fill, diameter * 0.5f, true);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &face;
    GameObject& glyphObject = Stretched(world, object, name + " Icon");
    UiText& text = Text(glyphObject, HudStyle::ICON_FONT, glyph, glyphSize, ink);
    text.wrap = false;
    if (icon != nullptr) {
        *icon = &text;
    }
    return button;
}

// Only the size is set here, so the caller places the button. Half the height as radius rounds the
// ends fully: a 300 by 100 pill gets a radius of 50. The label keeps 40 units free at each end,
// here leaving 220, and does not wrap.
Button& UiKit::PillButton(World& world, GameObject& parent, const std::string& name, glm::vec2 size,
                          const std::string& text, UiText** label) {
    GameObject& object = world.CreateGameObject(name, &parent.GetTransform());
    RectTransform& rect = RectTransform::Of(object);
    rect.sizeDelta = size;
    UiImage& face = Panel(object, HudStyle::SURFACE, size.y * 0.5f, true);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &face;
    GameObject& labelObject = Stretched(world, object, name + " Label", {40, 0}, {40, 0});
    UiText& widget = Text(labelObject, HudStyle::FONT, text, HudStyle::BODY_SIZE, HudStyle::INK);
    widget.wrap = false;
    if (label != nullptr) {
        *label = &widget;
    }
    return button;
}

}  // namespace vistaloom
