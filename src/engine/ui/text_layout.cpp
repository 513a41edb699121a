/*
 * Turns a string into lines and positioned glyph rectangles: decode and filter the text, cut it
 * into paragraphs at line feeds, wrap each into code point ranges, then align the block and place
 * the glyphs line by line. The ranges index the filtered text kept in the result, not the input
 * string. Measuring and placing both take their advances from one helper, which fetches glyphs
 * from the atlas along the way.
 */
#include "engine/ui/text_layout.hpp"

#include <algorithm>

#include "engine/ui/utf8.hpp"

namespace vistaloom {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000;
}

class Measurer {
public:
    Measurer(GlyphAtlas& glyphAtlas, float size)
        : atlas(glyphAtlas), scale(size / GlyphAtlas::FIELD_SIZE), lineSize(size) {}

    // Advance of `c` following `previous` on the same line (0 = line start).
    float Step(char32_t previous, char32_t c) {
        float advance = atlas.Glyph(c).advance * scale;
        if (previous != 0) {
            advance += atlas.GetFont().Kerning(previous, c, lineSize);
        }
        return advance;
    }

    float Width(const std::u32string& text, size_t begin, size_t end) {
        float width = 0.0f;
        for (size_t i = begin; i < end; ++i) {
            // The first character gets 0 as its predecessor, so a line that begins mid-text takes
            // no kerning from the character before the break.
            width += Step(i == begin ? 0 : text[i - 1], text[i]);
        }
        return width;
    }

    GlyphAtlas& atlas;
    float scale;
    float lineSize;
};

// Drops trailing spaces before measuring, so they do not shift centred or right-aligned text. A
// range of nothing but spaces becomes an empty line of width 0.
void AddLine(std::vector<TextLine>& lines, Measurer& measure, const std::u32string& text,
             size_t begin, size_t end) {
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    lines.push_back({begin, end, measure.Width(text, begin, end)});
}

// Greedy wrapping of one paragraph [begin, end): break at the last space that keeps the line
// inside the width; a word wider than the line is split between characters.
void WrapParagraph(std::vector<TextLine>& lines, Measurer& measure, const std::u32string& text,
                   size_t begin, size_t end, float maxWidth) {
    size_t lineStart = begin;
    while (true) {
        float pen = 0.0f;
        size_t lastSpace = end;
        size_t breakAt = end;
        for (size_t i = lineStart; i < end; ++i) {
            const char32_t c = text[i];
            const float step = measure.Step(i == lineStart ? 0 : text[i - 1], c);
            if (IsSpace(c)) {
                lastSpace = i;
                pen += step;
                continue;
            }
            // The check i > lineStart keeps at least one character on a line, so the loop advances
            // even when a single glyph is wider than maxWidth. With maxWidth 100 and steps of 30,
            // "ab cd" stands at 90 after the space, `c` would make 120, and the break falls at
            // index 2: "ab", then "cd".
            if (maxWidth > 0.0f && pen + step > maxWidth && i > lineStart) {
                breakAt = lastSpace != end ? lastSpace : i;
                break;
            }
            pen += step;
        }
        if (breakAt == end) {
            AddLine(lines, measure, text, lineStart, end);
            return;
        }
        AddLine(lines, measure, text, lineStart, breakAt);
        lineStart = breakAt;
        while (lineStart < end && IsSpace(text[lineStart])) {
            ++lineStart;
        }
        if (lineStart == end) {
            return;
        }
    }
}

}  // namespace

std::string TextLayoutResult::LineText(size_t index) const {
    // at() throws std::out_of_range for a bad index. The range counts code points, so the cut is
    // made before encoding to UTF-8.
    const TextLine& line = lines.at(index);
    return EncodeUtf8(std::u32string_view(text).substr(line.begin, line.end - line.begin));
}

TextLayoutResult TextLayout::Build(GlyphAtlas& atlas, std::string_view utf8,
                                   const TextLayoutSettings& settings) {
    TextLayoutResult result;
    // Tabs show as spaces; "\r" and other control characters show nothing (not a "?" box).
    for (const char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\t') {
            result.text.push_back(U' ');
        } else if (c == U'\n' || !(c < 0x20 || (c >= 0x7F && c < 0xA0))) {
            result.text.push_back(c);
        }
    }
    const std::u32string& text = result.text;
    Measurer measure(atlas, settings.size);

    size_t paragraph = 0;
    // The extra step at i == text.size() closes the last paragraph, which has no line feed after
    // it. "a\n" therefore gives two lines, the second one empty.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            if (i == paragraph) {
                result.lines.push_back({i, i, 0.0f});
            } else {
                WrapParagraph(result.lines, measure, text, paragraph, i, settings.maxWidth);
            }
            paragraph = i + 1;
        }
    }
    // The loop above adds one empty line even for empty text; removing it leaves a result without
    // lines and with size 0.
    if (text.empty()) {
        result.lines.clear();
        return result;
    }

    const Font& font = atlas.GetFont();
    const float ascent = font.Ascent(settings.size);
    const float descent = font.Descent(settings.size);
    const float lineHeight = font.LineHeight(settings.size) * settings.lineSpacing;
    float widest = 0.0f;
    for (const TextLine& line : result.lines) {
        widest = std::max(widest, line.width);
    }
    const auto lineCount = static_cast<float>(result.lines.size());
    // Line spacing counts only between lines: ascent 24, descent 8 and line height 40 give 112 for
    // three lines and 32 for one.
    result.size = {widest, ascent + descent + (lineCount - 1.0f) * lineHeight};

    // Relies on ETextAlign listing three columns per row, top row first: LowerCenter is 7, so
    // column 1 and row 2.
    const int align = static_cast<int>(settings.alignment);
    const int column = align % 3;
    const int row = align / 3;
    const float boxWidth = settings.box.x > 0.0f ? settings.box.x : widest;
    const float boxHeight = settings.box.y > 0.0f ? settings.box.y : result.size.y;
    const float top = row == 0 ? 0.0f : (boxHeight - result.size.y) * (row == 1 ? 0.5f : 1.0f);

    for (size_t l = 0; l < result.lines.size(); ++l) {
        const TextLine& line = result.lines[l];
        const float slack = boxWidth - line.width;
        float pen = column == 0 ? 0.0f : slack * (column == 1 ? 0.5f : 1.0f);
        const float baseline = top + ascent + static_cast<float>(l) * lineHeight;
        for (size_t i = line.begin; i < line.end; ++i) {
            const char32_t c = text[i];
            const AtlasGlyph& glyph = atlas.Glyph(c);
            if (glyph.width > 0) {
                PlacedGlyph placed;
                placed.x = pen + glyph.xOffset * measure.scale;
                placed.y = baseline + glyph.yOffset * measure.scale;
                placed.width = static_cast<float>(glyph.width) * measure.scale;
                placed.height = static_cast<float>(glyph.height) * measure.scale;
                placed.atlasX = glyph.x;
                placed.atlasY = glyph.y;
                placed.atlasWidth = glyph.width;
                placed.atlasHeight = glyph.height;
                result.glyphs.push_back(placed);
            }
            pen += measure.Step(i == line.begin ? 0 : text[i - 1], c);
        }
    }
    return result;
}

// Runs the full layout, glyph placement included. The box and the alignment do not change the
// answer; size, maxWidth and lineSpacing do.
glm::vec2 TextLayout::Measure(GlyphAtlas& atlas, std::string_view text,
                              const TextLayoutSettings& settings) {
    return Build(atlas, text, settings).size;
}

}  // namespace vistaloom
