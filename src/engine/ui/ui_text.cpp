#include "engine/ui/ui_text.hpp"

#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {

UiText::UiText() {
    raycastTarget = false;
}

const TextLayoutResult& UiText::Layout(glm::vec2 box) const {
    if (!font) {
        cache = Cache{};
        return cache.result;
    }
    if (cache.atlas != font.get() || cache.text != text || cache.size != fontSize ||
        cache.alignment != alignment || cache.wrap != wrap || cache.lineSpacing != lineSpacing ||
        cache.box != box) {
        TextLayoutSettings settings;
        settings.size = fontSize;
        settings.maxWidth = wrap ? box.x : 0.0f;
        settings.alignment = alignment;
        settings.lineSpacing = lineSpacing;
        settings.box = box;
        cache.result = TextLayout::Build(*font, text, settings);
        cache.atlas = font.get();
        cache.text = text;
        cache.size = fontSize;
        cache.alignment = alignment;
        cache.wrap = wrap;
        cache.lineSpacing = lineSpacing;
        cache.box = box;
    }
    return cache.result;
}

glm::vec2 UiText::PreferredSize(float width) const {
    if (!font) {
        return {0.0f, 0.0f};
    }
    TextLayoutSettings settings;
    settings.size = fontSize;
    settings.maxWidth = width;
    settings.lineSpacing = lineSpacing;
    return TextLayout::Measure(*font, text, settings);
}

void UiText::Draw(const UiDrawContext& context, const RectTransform& rect) const {
    if (!font || text.empty()) {
        return;
    }
    glm::vec4 tinted = DrawnColor();
    tinted.a *= context.alpha;
    if (tinted.a <= 0.0f) {
        return;
    }
    const TextLayoutResult& layout = Layout(rect.LocalRect().Size());
    const Texture& texture = font->AtlasTexture();
    const glm::vec2 atlasSize(static_cast<float>(font->Width()),
                              static_cast<float>(font->Height()));
    const glm::vec2 unit = context.scale * rect.MapScale();
    // One atlas texel spans this many screen pixels; the edge is smoothed over about one pixel.
    const float texelPixels = fontSize * unit.y / GlyphAtlas::FIELD_SIZE;
    const float fieldPerPixel = font->FieldStepPerPixel() / 255.0f / std::max(texelPixels, 1e-3f);
    const glm::vec2 topLeft(rect.Rect().min.x * context.scale, rect.Rect().max.y * context.scale);

    UiQuad quad;
    quad.texture = &texture;
    quad.color = tinted;
    quad.sdfSmoothing = std::min(0.5f * fieldPerPixel, 0.25f);
    quad.clip = context.clip;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        quad.min = {topLeft.x + glyph.x * unit.x, topLeft.y - (glyph.y + glyph.height) * unit.y};
        quad.max = {topLeft.x + (glyph.x + glyph.width) * unit.x, topLeft.y - glyph.y * unit.y};
        if (quad.max.x < context.clip.x || quad.min.x > context.clip.z ||
            quad.max.y < context.clip.y || quad.min.y > context.clip.w) {
            continue;
        }
        // Atlas rows run top down; texture v runs bottom up.
        quad.uvMin = {static_cast<float>(glyph.atlasX) / atlasSize.x,
                      1.0f - static_cast<float>(glyph.atlasY + glyph.atlasHeight) / atlasSize.y};
        quad.uvMax = {static_cast<float>(glyph.atlasX + glyph.atlasWidth) / atlasSize.x,
                      1.0f - static_cast<float>(glyph.atlasY) / atlasSize.y};
        context.renderer->SubmitUi(quad);
    }
}

}  // namespace vistaloom
