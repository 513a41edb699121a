// Distance-field glyphs of one font packed into a single-channel atlas, added as text asks for
// them. One field size serves every text size, so small labels and large titles stay sharp at any
// screen density; the renderer re-uploads the atlas when Version() changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/font.hpp"

namespace vistaloom {

class Texture;

// A glyph's place in the atlas and its metrics at the atlas's field size.
struct AtlasGlyph {
    int x = 0;  // atlas pixel rectangle of the bitmap, top-left origin
    int y = 0;
    int width = 0;
    int height = 0;
    float xOffset = 0.0f;  // bitmap corner relative to the pen on the baseline, y down, pixels
    float yOffset = 0.0f;
    float advance = 0.0f;  // pen advance, pixels
};

class GlyphAtlas {
public:
    // Line size the fields are rendered at, and their reach outside the outline, in pixels.
    static constexpr float FIELD_SIZE = 48.0f;
    static constexpr int FIELD_PADDING = 6;
    static constexpr int MAX_HEIGHT = 4096;

    // An empty atlas of width x height texels for `font` (not null); it grows in height. The
    // default holds about twice the glyphs the game's texts use (under 50 of a font, 100 rows).
    explicit GlyphAtlas(std::shared_ptr<const Font> font, int width = 1024, int height = 256);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The font the glyphs come from.
    const Font& GetFont() const { return *font; }
    // The glyph of a character, rendered and packed on first use; grows the atlas when full. At
    // MAX_HEIGHT further characters get blank glyphs (with their advance) and one log line.
    const AtlasGlyph& Glyph(char32_t codepoint);
    // Renders every character of a string ahead of drawing, so a frame uploads the atlas once.
    void Prepare(std::u32string_view text);

    // Atlas size in texels.
    int Width() const { return width; }
    int Height() const { return height; }
    // Atlas texels, row-major, top row first; 128 is the outline.
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Rises each time texels change.
    std::uint64_t Version() const { return version; }
    // The atlas as a texture (the distance in every colour channel, opaque, three bytes a texel),
    // refreshed when glyphs were added.
    const Texture& AtlasTexture();
    // Distance-field softness per atlas pixel: how many of 255 steps one pixel spans.
    float FieldStepPerPixel() const {
        return static_cast<float>(Font::SDF_EDGE) / static_cast<float>(FIELD_PADDING);
    }

private:
    // Makes room for a bitmap at the shelf cursor, growing the atlas; false when it is full.
    bool Place(int glyphWidth, int glyphHeight);

    std::shared_ptr<const Font> font;
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    std::unordered_map<char32_t, AtlasGlyph> glyphs;
    int shelfX = 1;
    int shelfY = 1;
    int shelfHeight = 0;
    std::uint64_t version = 1;
    std::unique_ptr<Texture> texture;
    std::uint64_t textureVersion = 0;
    bool reportedFull = false;
};

}  // namespace vistaloom
