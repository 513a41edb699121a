// A text widget: UTF-8 text in a font from the glyph atlas, laid out in its rectangle (wrapped to
// its width unless `wrap` is off) and drawn from distance fields, so it stays crisp at every size
// and density. Sizes are canvas units (the line size: ascent plus descent). Texts let the pointer
// through unless raycastTarget is set.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text_layout.hpp"

namespace vistaloom {

class UiText : public Cloneable<UiText, Graphic> {
public:
    std::shared_ptr<GlyphAtlas> font;
    float fontSize = 36.0f;
    ETextAlign alignment = ETextAlign::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // When above 0, a text too big for its rectangle shrinks, down to this size, until it fits.
    float minFontSize = 0.0f;
    // A soft shadow behind the glyphs (alpha 0: none); offset in canvas units, softness 0..1.
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f, -3.0f};
    float shadowSoftness = 0.3f;

    UiText();

    // The UTF-8 text shown.
    const std::string& Text() const { return text; }
    // Replaces the text; the layout is rebuilt on the next draw.
    void SetText(std::string value) { text = std::move(value); }
    // Size the text needs, canvas units, wrapped at `width` (0 = no wrapping).
    glm::vec2 PreferredSize(float width = 0.0f) const;
    // The layout for a rectangle of `box` (lines, glyphs, size), cached until something changes.
    const TextLayoutResult& Layout(glm::vec2 box) const;
    // The size drawn at for a rectangle of `box`: fontSize, or less when shrinking to fit.
    float FittedSize(glm::vec2 box) const;

    void Draw(const UiDrawContext& context, const RectTransform& rect) const override;

private:
    TextLayoutResult Build(float size, glm::vec2 box) const;

    struct Cache {
        std::string text;
        const GlyphAtlas* atlas = nullptr;
        float size = 0.0f;
        ETextAlign alignment = ETextAlign::UpperLeft;
        bool wrap = false;
        float lineSpacing = 0.0f;
        float minSize = 0.0f;
        glm::vec2 box{-1.0f, -1.0f};
        float fitted = 0.0f;
        TextLayoutResult result;
    };

    std::string text;
    mutable Cache cache;
};

}  // namespace vistaloom
