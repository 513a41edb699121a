/*
 * Tests the path from UTF-8 bytes to placed glyphs: decoding, font loading, measuring, wrapping,
 * alignment and the atlas that stores glyph fields. The fixture shares one font across its tests
 * but gives each a fresh atlas, and its Lay helper builds layouts at size 40. Expected widths
 * mostly come from other layouts or from the font's own metrics, so the tests don't hard-code the
 * font's measurements.
 */
#include "engine/ui/text_layout.hpp"

#include <gtest/gtest.h>

#include "engine/assets/resources.hpp"
#include "engine/ui/utf8.hpp"
#include "support/log_capture.hpp"

namespace vistaloom {
namespace {

const char* const FONT_PATH = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { font = Font::LoadFile(FONT_PATH); }
    // Static because the suite loads it once, before the first fixture object exists; each test's
    // atlas is then built from it.
    static inline std::shared_ptr<Font> font;
    GlyphAtlas atlas{font};

    // A maxWidth of 0 turns wrapping off, which lets tests ask for a text's natural width.
    TextLayoutResult Lay(const std::string& text, float maxWidth = 0.0f,
                         ETextAlign align = ETextAlign::UpperLeft, glm::vec2 box = {0, 0}) {
        TextLayoutSettings settings;
        settings.size = 40.0f;
        settings.maxWidth = maxWidth;
        settings.alignment = align;
        settings.box = box;
        return TextLayout::Build(atlas, text, settings);
    }
};

TEST(Utf8Test, DecodesValidTextAndReplacesBrokenSequences) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // Each broken sequence here gives a single U+FFFD, not one for each byte. The literal before
    // "b" is split because a hex escape would otherwise take in the b as another digit.
    const Case cases[] = {
        {"h\xC3\xA9llo", U"h\u00e9llo"},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u20ac\U0001F600"},
        {"a\xE2\x82"
         "b",
         U"a\uFFFDb"},                // truncated sequence keeps the next character
        {"\xC0\xAF", U"\uFFFD"},      // overlong slash
        {"\xED\xA0\x80", U"\uFFFD"},  // surrogate half
        {"\xFF"
         "z",
         U"\uFFFDz"},  // stray byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
    }
}

TEST(FontTest, RejectsMissingAndNonFontFiles) {
    EXPECT_THROW(Font::LoadFile("/no/such/font.ttf"), AssetError);
    // The file can be read as bytes but isn't a font, so the constructor itself has to throw.
    EXPECT_THROW(Font(std::vector<std::uint8_t>(64, 7), "junk.ttf"), AssetError);
}

TEST_F(TextLayoutTest, WidthScalesWithSizeAndFollowsAdvances) {
    TextLayoutSettings small;
    small.size = 20.0f;
    TextLayoutSettings large;
    large.size = 80.0f;
    const glm::vec2 a = TextLayout::Measure(atlas, "Vistaloom", small);
    const glm::vec2 b = TextLayout::Measure(atlas, "Vistaloom", large);
    EXPECT_GT(a.x, 40.0f);
    // Size 80 is four times size 20, so both width and height should be four times as large, give
    // or take rounding.
    EXPECT_NEAR(b.x, a.x * 4.0f, 0.5f);
    EXPECT_NEAR(b.y, a.y * 4.0f, 0.01f);
    EXPECT_NEAR(a.y, 20.0f, 0.01f);  // one line is exactly the line size tall

    float sum = 0.0f;
    const std::u32string word = U"Vistaloom";
    for (size_t i = 0; i < word.size(); ++i) {
        sum += font->Advance(word[i], 20.0f);
        // Kerning belongs to a pair, so the first letter adds only its advance.
        if (i > 0) {
            sum += font->Kerning(word[i - 1], word[i], 20.0f);
        }
    }
    EXPECT_NEAR(a.x, sum, 0.01f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndSplitsWordsWiderThanTheLine) {
    const float width = Lay("The quick brown").size.x;
    // One unit of slack keeps rounding from pushing "brown" onto the next line, yet is far too
    // little for "fox" to fit.
    const TextLayoutResult wrapped = Lay("The quick brown fox jumps", width + 1.0f);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.LineText(0), "The quick brown");
    EXPECT_EQ(wrapped.LineText(1), "fox jumps");
    EXPECT_LE(wrapped.size.x, width + 1.0f);
    // The first line counts as the font size, 40, and the second adds one line height.
    EXPECT_NEAR(wrapped.size.y, 40.0f + font->LineHeight(40.0f), 0.01f);

    // Just enough room for "Super", so the 20-letter word has no space to break at and must be
    // split between letters.
    const float narrow = Lay("Super").size.x + 0.5f;
    const TextLayoutResult split = Lay("Supercalifragilistic", narrow);
    ASSERT_GE(split.lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < split.lines.size(); ++i) {
        EXPECT_LE(split.lines[i].width, narrow);
        joined += split.LineText(i);
    }
    // Joining the lines must give the word back, with no letter lost and no hyphen added.
    EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(TextLayoutTest, KeepsBlankLinesAndDropsSpacesAtBreaks) {
    const TextLayoutResult result = Lay("one\n\ntwo  \nthree");
    ASSERT_EQ(result.lines.size(), 4u);
    EXPECT_EQ(result.LineText(1), "");
    EXPECT_EQ(result.LineText(2), "two");
    // Spaces before a line break must leave the measured width as well as the text, or aligned
    // lines would look shifted.
    EXPECT_EQ(result.lines[2].width, Lay("two").size.x);
    // Windows line ends and tabs from authored texts.
    const TextLayoutResult crlf = Lay("one\r\ntwo\tthree");
    // The carriage return must neither make an extra line nor stay in the text, and a tab reads
    // back as one space.
    ASSERT_EQ(crlf.lines.size(), 2u);
    EXPECT_EQ(crlf.LineText(0), "one");
    EXPECT_EQ(crlf.LineText(1), "two three");
    EXPECT_TRUE(Lay("").glyphs.empty());
    // Empty text has no height either, unlike the blank line inside a longer text above.
    EXPECT_EQ(Lay("").size, glm::vec2(0.0f, 0.0f));
}

TEST_F(TextLayoutTest, AlignsInsideTheBox) {
    const glm::vec2 box{600.0f, 300.0f};
    const TextLayoutResult left = Lay("Play", 0, ETextAlign::UpperLeft, box);
    const TextLayoutResult centre = Lay("Play", 0, ETextAlign::MiddleCenter, box);
    const TextLayoutResult right = Lay("Play", 0, ETextAlign::LowerRight, box);
    // The free width beside the word: centring moves it by half of this and right alignment by all
    // of it. Comparing the same first glyph cancels its own offset within the line.
    const float slack = box.x - left.size.x;
    EXPECT_NEAR(centre.glyphs[0].x - left.glyphs[0].x, slack / 2.0f, 0.01f);
    EXPECT_NEAR(right.glyphs[0].x - left.glyphs[0].x, slack, 0.01f);
    EXPECT_NEAR(centre.glyphs[0].y - left.glyphs[0].y, (box.y - left.size.y) / 2.0f, 0.01f);
    EXPECT_NEAR(right.glyphs[0].y - left.glyphs[0].y, box.y - left.size.y, 0.01f);
}

TEST_F(TextLayoutTest, AtlasGrowsWithoutMovingGlyphs) {
    GlyphAtlas small(font, 128, 64);
    // Kept as a copy, so the loop after the atlas has grown still reads at the old position and
    // fails if the glyph moved.
    const AtlasGlyph first = small.Glyph(U'A');
    std::vector<std::uint8_t> before;
    for (int row = 0; row < first.height; ++row) {
        for (int col = 0; col < first.width; ++col) {
            // Pixels are stored row by row, so the index is the row times the atlas width plus the
            // column.
            before.push_back(small.Pixels()[(first.y + row) * small.Width() + first.x + col]);
        }
    }
    const auto version = small.Version();
    small.Prepare(U"BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij");
    EXPECT_GT(small.Height(), 64);
    // The version has to rise when the contents change, so that a holder of an older copy can tell
    // it is out of date.
    EXPECT_GT(small.Version(), version);
    size_t i = 0;
    int inside = 0;
    for (int row = 0; row < first.height; ++row) {
        for (int col = 0; col < first.width; ++col) {
            const std::uint8_t texel =
                small.Pixels()[(first.y + row) * small.Width() + first.x + col];
            EXPECT_EQ(texel, before[i++]);
            // Values at or above SDF_EDGE lie inside the outline. Counting them rules out a match
            // between two blank areas.
            inside += texel >= Font::SDF_EDGE ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 10);  // the field really holds the letter's body
    // A space takes no room in the atlas, though it still has an advance, as checked at the end.
    EXPECT_EQ(small.Glyph(U' ').width, 0);

    // A full atlas leaves further characters blank instead of failing the frame.
    LogCapture log;
    GlyphAtlas tiny(font, 64, 64);  // one glyph a row: room for under a hundred
    std::u32string many;
    // This range gives 94 characters and the next 64, 158 in all, well beyond what the atlas can
    // hold.
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        many.push_back(c);
    }
    for (char32_t c = 0xC0; c <= 0xFF; ++c) {
        many.push_back(c);
    }
    tiny.Prepare(many);
    EXPECT_EQ(tiny.Height(), GlyphAtlas::MAX_HEIGHT);
    // The last character finds no room, so it has no bitmap, but it keeps its advance and the text
    // after it stays in place.
    EXPECT_EQ(tiny.Glyph(many.back()).width, 0);
    EXPECT_GT(tiny.Glyph(many.back()).advance, 0.0f);
    // Many characters fail to fit, yet only one warning may be logged for the lot.
    EXPECT_EQ(log.Lines(ELogLevel::Warning).size(), 1u);
    EXPECT_GT(small.Glyph(U' ').advance, 0.0f);
}

}  // namespace
}  // namespace vistaloom
