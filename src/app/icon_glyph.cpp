/*
 * Creates an ordinary UI text and switches it to the icon font, without which the glyph's code
 * point would not show as its icon.
 */
#include "app/icon_glyph.hpp"

#include "app/hud_style.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_text.hpp"

namespace vistaloom {

UiText& IconGlyph(Transform& parent, const std::string& name, const char* glyph, float size,
                  glm::vec4 ink) {
    UiText& text = UiBuilder::CreateText(parent, name, glyph, size, ink);
    text.font = FontLibrary::Get(HudStyle::ICON_FONT);
    text.wrap = false;
    text.raycastTarget = false;
    return text;
}

}  // namespace vistaloom
