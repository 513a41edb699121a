/*
 * Reads one TrueType font through stb_truetype, whose code is compiled into this file with
 * internal linkage. The constructor parses the bytes once; the metrics then turn font units into
 * pixels with a single scale, under which ascent minus descent equals the line size. Advance,
 * Kerning and RenderSdf all go through Displayed, so a replaced character is measured and drawn as
 * the same glyph. RenderSdf copies the glyph's outline out of the library and hands it to
 * OutlineDistanceField.
 */
#include "engine/ui/font.hpp"

#include <algorithm>

#include "engine/assets/resources.hpp"
#include "engine/ui/outline_distance_field.hpp"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace vistaloom {

// Keeps the stb types out of the header. info points into data, so the bytes must stay in place as
// long as the font is used.
struct Font::Impl {
    std::vector<std::uint8_t> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

    // Descent is negative below the baseline: ascent 800 and descent -200 at size 50 give 50 /
    // 1000 = 0.05 pixels per unit. The constructor rejects fonts where the divisor is not
    // positive.
    float Scale(float size) const { return size / static_cast<float>(ascent - descent); }
};

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& path) {
    return std::make_shared<Font>(Resources::ReadBytes(path), path.string());
}

std::shared_ptr<Font> Font::LoadResource(const std::string& fileName) {
    return LoadFile(Resources::Resolve("Fonts/" + fileName));
}

Font::Font(std::vector<std::uint8_t> data, std::string fontName)
    : impl(std::make_unique<Impl>()), name(std::move(fontName)) {
    // Moved to its final place before stb is given a pointer to it.
    impl->data = std::move(data);
    // The file header takes 12 bytes and stb does not check the length, so shorter data is refused
    // before it is read.
    const int offset =
        impl->data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&impl->info, impl->data.data(), offset) == 0) {
        throw AssetError(name, "", "is not a TrueType font");
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    if (impl->ascent - impl->descent <= 0) {
        throw AssetError(name, "", "has no vertical metrics");
    }
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

float Font::Ascent(float size) const {
    return static_cast<float>(impl->ascent) * impl->Scale(size);
}

float Font::Descent(float size) const {
    return static_cast<float>(-impl->descent) * impl->Scale(size);
}

float Font::LineHeight(float size) const {
    // With ascent 800, descent -200 and a gap of 100, size 50 gives 1100 * 0.05 = 55 pixels.
    return static_cast<float>(impl->ascent - impl->descent + impl->lineGap) * impl->Scale(size);
}

bool Font::HasGlyph(char32_t codepoint) const {
    // Index 0 is the font's missing-glyph entry.
    return stbtt_FindGlyphIndex(&impl->info, static_cast<int>(codepoint)) != 0;
}

char32_t Font::Displayed(char32_t codepoint) const {
    if (HasGlyph(codepoint)) {
        return codepoint;
    }
    // The question mark is not checked; a font without it draws its missing glyph.
    return HasGlyph(0xFFFD) ? char32_t{0xFFFD} : char32_t{'?'};
}

float Font::Advance(char32_t codepoint, float size) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&impl->info, static_cast<int>(Displayed(codepoint)), &advance,
                               &bearing);
    return static_cast<float>(advance) * impl->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    const int kern = stbtt_GetCodepointKernAdvance(&impl->info, static_cast<int>(Displayed(left)),
                                                   static_cast<int>(Displayed(right)));
    return static_cast<float>(kern) * impl->Scale(size);
}

SdfBitmap Font::RenderSdf(char32_t codepoint, float size, int padding) const {
    SdfBitmap out;
    const float scale = impl->Scale(size);
    const int glyph = stbtt_FindGlyphIndex(&impl->info, static_cast<int>(Displayed(codepoint)));
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box is in whole pixels with y down, so y0 is negative for a glyph that rises above the
    // baseline.
    stbtt_GetGlyphBitmapBoxSubpixel(&impl->info, glyph, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1,
                                    &y1);
    // Nothing to draw, as for a space: the empty bitmap tells the atlas to reserve no room.
    if (scale == 0.0f || x0 == x1 || y0 == y1) {
        return out;
    }
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&impl->info, glyph, &vertices);
    // The clamp keeps a negative count from turning into a huge size.
    std::vector<OutlineStep> outline(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const stbtt_vertex& vertex = vertices[i];
        outline[i].kind = vertex.type == STBTT_vmove    ? OutlineStep::EKind::Move
                          : vertex.type == STBTT_vline  ? OutlineStep::EKind::Line
                          : vertex.type == STBTT_vcurve ? OutlineStep::EKind::Curve
                                                        : OutlineStep::EKind::Other;
        outline[i].x = vertex.x;
        outline[i].y = vertex.y;
        outline[i].cx = vertex.cx;
        outline[i].cy = vertex.cy;
    }
    // The outline now holds its own copy, so the library's array can go.
    stbtt_FreeShape(&impl->info, vertices);
    // Distance falls from the edge value to 0 across `padding` pixels outside the outline.
    DistanceFieldSettings settings;
    settings.scale = scale;
    settings.x0 = x0 - padding;
    settings.y0 = y0 - padding;
    settings.x1 = x1 + padding;
    settings.y1 = y1 + padding;
    settings.onEdge = SDF_EDGE;
    // With a padding of 8 this is 128 / 8 = 16 per pixel, reaching 0 exactly at the border.
    // Padding is the divisor, so it must be above 0.
    settings.perPixel = static_cast<float>(SDF_EDGE) / static_cast<float>(padding);
    out.width = settings.x1 - settings.x0;
    out.height = settings.y1 - settings.y0;
    out.xOffset = settings.x0;
    out.yOffset = settings.y0;
    out.pixels = OutlineDistanceField::Render(outline, settings);
    return out;
}

}  // namespace vistaloom
