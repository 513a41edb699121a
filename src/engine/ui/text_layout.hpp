// Lays out a UTF-8 string in a box: line breaks at "\n", word wrapping at a width, alignment, and
// the glyph rectangles to draw. Box space has its origin at the top-left corner, y down, in the
// units of `size` (canvas units for widgets).
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/glyph_atlas.hpp"

namespace vistaloom {

enum class ETextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutSettings {
    float size = 32.0f;     // line size (ascent + descent)
    float maxWidth = 0.0f;  // wrap width; 0 or less keeps each paragraph on one line
    ETextAlign alignment = ETextAlign::UpperLeft;
    float lineSpacing = 1.0f;   // factor on the font's line height
    glm::vec2 box{0.0f, 0.0f};  // area aligned in; a zero side aligns to the text's own extent
};

// One glyph to draw: its rectangle in box space and its texels in the atlas.
struct PlacedGlyph {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    int atlasX = 0;
    int atlasY = 0;
    int atlasWidth = 0;
    int atlasHeight = 0;
};

// A laid-out line: code point range [begin, end) of the decoded text, without the spaces or the
// "\n" it broke at, and its advance width.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0.0f;
};

struct TextLayoutResult {
    std::u32string text;  // the decoded string the line ranges refer to
    std::vector<TextLine> lines;
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f, 0.0f};  // extent of the block: widest line by top of first line to
                                 // bottom of last line
    // The text of line `index` as UTF-8.
    std::string LineText(size_t index) const;
};

class TextLayout {
public:
    // Lays out `text`; renders any glyphs the atlas does not hold yet.
    static TextLayoutResult Build(GlyphAtlas& atlas, std::string_view text,
                                  const TextLayoutSettings& settings);
    // Size of the laid-out block, in the units of `settings.size`.
    static glm::vec2 Measure(GlyphAtlas& atlas, std::string_view text,
                             const TextLayoutSettings& settings);
};

}  // namespace vistaloom
