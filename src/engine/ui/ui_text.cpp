/*
 * Lays text out in canvas units, caches the result, and draws it as one distance field quad per
 * glyph. Draw asks Layout for the glyphs, which rebuilds them through Build only when an input
 * differs from the cached copy, shrinking the text if allowed. Draw then scales the placed glyphs
 * to pixels and submits them, the shadow first. The fitted size left in the cache by Layout also
 * sets how sharp the edges are, so Layout must run before it is read.
 */
#include "engine/ui/ui_text.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {

UiText::UiText() {
    raycastTarget = false;
}

TextLayoutResult UiText::Build(float size, glm::vec2 box) const {
    TextLayoutSettings settings;
    settings.size = size;
    settings.maxWidth = wrap ? box.x : 0.0f;
    settings.alignment = alignment;
    settings.lineSpacing = lineSpacing;
    settings.box = box;
    return TextLayout::Build(*font, text, settings);
}

// The reference points into the cache, so a later call with another box or changed text overwrites
// what it shows. Without a font the cache is reset and the result is empty.
const TextLayoutResult& UiText::Layout(glm::vec2 box) const {
    if (!font) {
        cache = Cache{};
        return cache.result;
    }
    // The public fields can change without notice, so every layout input is compared here. A new
    // input to Build needs a place in this test and in the copies below, or stale glyphs stay on
    // screen. Shadow settings are absent because they don't affect layout.
    if (cache.atlas != font.get() || cache.text != text || cache.size != fontSize ||
        cache.alignment != alignment || cache.wrap != wrap || cache.lineSpacing != lineSpacing ||
        cache.minSize != minFontSize || cache.box != box) {
        float size = fontSize;
        TextLayoutResult result = Build(size, box);
        auto fits = [&box](const TextLayoutResult& r) {
            return r.size.x <= box.x + 0.01f && r.size.y <= box.y + 0.01f;
        };
        if (minFontSize > 0.0f && minFontSize < fontSize && !fits(result)) {
            // Largest size that fits, to a tenth of a unit; the smallest when none does.
            float low = minFontSize;
            // Halving keeps `low` at a size that fits and `high` at one that does not. From 20..36
            // the gap of 16 drops below 0.1 after eight trials, each a full layout, which is why
            // the result is cached.
            float high = fontSize;
            TextLayoutResult best = Build(low, box);
            size = low;
            if (fits(best)) {
                while (high - low > 0.1f) {
                    const float middle = (low + high) * 0.5f;
                    TextLayoutResult trial = Build(middle, box);
                    if (fits(trial)) {
                        low = middle;
                        best = std::move(trial);
                        size = middle;
                    } else {
                        high = middle;
                    }
                }
            }
            result = std::move(best);
        }
        cache.result = std::move(result);
        cache.fitted = size;
        cache.atlas = font.get();
        cache.text = text;
        cache.size = fontSize;
        cache.alignment = alignment;
        cache.wrap = wrap;
        cache.lineSpacing = lineSpacing;
        cache.minSize = minFontSize;
        cache.box = box;
    }
    return cache.result;
}

float UiText::FittedSize(glm::vec2 box) const {
    Layout(box);
    // With no font, Layout has just reset the fitted size to 0, so the requested size is returned
    // instead.
    return font ? cache.fitted : fontSize;
}

glm::vec2 UiText::PreferredSize(float width) const {
    if (!font) {
        return {0.0f, 0.0f};
    }
    TextLayoutSettings settings;
    // Measures at the full fontSize, ignoring shrinking, and leaves the cache alone.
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
    // Glyphs are laid out in the unscaled local box and scaled afterwards, so scaling the widget
    // doesn't change its line breaks.
    const glm::vec2 box = rect.LocalRect().Size();
    const TextLayoutResult& layout = Layout(box);
    const Texture& texture = font->AtlasTexture();
    const glm::vec2 atlasSize(static_cast<float>(font->Width()),
                              static_cast<float>(font->Height()));
    const glm::vec2 unit = context.scale * rect.MapScale();
    // One atlas texel spans this many screen pixels (at the size Layout just fitted); the edge is
    // smoothed over about one pixel.
    const float texelPixels = cache.fitted * unit.y / GlyphAtlas::FIELD_SIZE;
    // The floor on texelPixels avoids a division by zero when the text is scaled to nothing.
    const float fieldPerPixel = font->FieldStepPerPixel() / 255.0f / std::max(texelPixels, 1e-3f);
    const float sharp = std::min(0.5f * fieldPerPixel, 0.25f);
    const glm::vec2 topLeft(rect.Rect().min.x * context.scale, rect.Rect().max.y * context.scale);

    UiQuad quad;
    quad.texture = &texture;
    quad.clip = context.clip;
    auto submit = [&](glm::vec2 offset, glm::vec4 ink, float smoothing) {
        quad.color = ink;
        quad.sdfSmoothing = smoothing;
        // Both passes reuse the one quad, so everything that differs per glyph is set again here.
        for (const PlacedGlyph& glyph : layout.glyphs) {
            // Glyph y counts down from the box top while pixels count up. With the top at 500, y
            // 10, height 20 and unit 2, the quad spans 440 to 480.
            quad.min = {topLeft.x + offset.x + glyph.x * unit.x,
                        topLeft.y + offset.y - (glyph.y + glyph.height) * unit.y};
            quad.max = {topLeft.x + offset.x + (glyph.x + glyph.width) * unit.x,
                        topLeft.y + offset.y - glyph.y * unit.y};
            if (quad.max.x < context.clip.x || quad.min.x > context.clip.z ||
                quad.max.y < context.clip.y || quad.min.y > context.clip.w) {
                continue;
            }
            // Atlas rows run top down; texture v runs bottom up.
            quad.uvMin = {
                static_cast<float>(glyph.atlasX) / atlasSize.x,
                1.0f - static_cast<float>(glyph.atlasY + glyph.atlasHeight) / atlasSize.y};
            // In an atlas 1024 high, a glyph at row 256 and 64 high gets v from 0.6875 to 0.75.
            quad.uvMax = {static_cast<float>(glyph.atlasX + glyph.atlasWidth) / atlasSize.x,
                          1.0f - static_cast<float>(glyph.atlasY) / atlasSize.y};
            context.renderer->SubmitUi(quad);
        }
    };
    if (shadowColor.a > 0.0f) {
        glm::vec4 shade = shadowColor;
        shade.a *= context.alpha * Tint().a;
        // A wider edge band blurs the shadow; the field reaches 0.5 (the padding) at most.
        const float soft = std::max(sharp, std::clamp(shadowSoftness, 0.0f, 1.0f) * 0.45f);
        submit(shadowOffset * unit, shade, soft);
    }
    submit({0.0f, 0.0f}, tinted, sharp);
}

}  // namespace vistaloom
