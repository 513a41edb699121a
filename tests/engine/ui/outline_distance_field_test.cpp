/*
 * Compares the glyph fields that Font renders with those stb_truetype makes from the same font
 * bytes. For each listed character and size, the test renders both bitmaps and checks their
 * dimensions, offsets and pixels. The library is compiled here with static linkage, so its
 * functions stay private to this test.
 */
#include "engine/ui/outline_distance_field.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/resources.hpp"
#include "engine/ui/font.hpp"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace vistaloom {
namespace {

// The field the font library makes itself, which the atlas's glyphs must match byte for byte.
SdfBitmap LibraryField(const std::vector<std::uint8_t>& data, char32_t codepoint, float size,
                       int padding) {
    stbtt_fontinfo info{};
    // The font info keeps a pointer into the data rather than a copy, so the bytes must outlive
    // the field's rendering.
    stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
    SdfBitmap field;
    unsigned char* pixels = stbtt_GetCodepointSDF(
        &info, stbtt_ScaleForPixelHeight(&info, size), static_cast<int>(codepoint), padding,
        Font::SDF_EDGE, static_cast<float>(Font::SDF_EDGE) / static_cast<float>(padding),
        &field.width, &field.height, &field.xOffset, &field.yOffset);
    // The library returns null for a glyph with no outline, such as a space. An empty bitmap then
    // stands for it, so our side must also report zero width and height.
    if (pixels == nullptr) {
        return SdfBitmap{};
    }
    field.pixels.assign(pixels, pixels + static_cast<std::size_t>(field.width) * field.height);
    // The library allocated this buffer with malloc, its default here, so it is released with free
    // once the pixels are copied.
    std::free(pixels);
    return field;
}

TEST(OutlineDistanceField, GlyphsAreTheFontLibrarysOwnFieldByteForByte) {
    struct Case {
        const char* path;
        std::u32string characters;
    };
    std::u32string icons;
    // A stride of 29 samples 98 code points across the range instead of rendering them all.
    for (char32_t c = 0xE000; c < 0xEB00; c += 29) {
        icons.push_back(c);
    }
    const Case cases[] = {
        {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
         U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
         U"abcdefghijklmnopqrstuvwxyz{|}~\u00e9\u00fc\u00f1\u00e7\u00df\u20ac"},
        {"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
         icons},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> data = Resources::ReadBytes(c.path);
        const Font font(data, c.path);
        for (const float size : {48.0f, 13.0f}) {
            for (const char32_t character : c.characters) {
                const SdfBitmap ours = font.RenderSdf(character, size, 6);
                // The reference uses the character that Displayed returns, while RenderSdf gets
                // the original one, so both sides must settle on the same glyph.
                const SdfBitmap library = LibraryField(data, font.Displayed(character), size, 6);
                const std::string where = std::string(c.path) + " U+" +
                                          std::to_string(static_cast<unsigned>(character)) +
                                          " size " + std::to_string(size);
                // A size mismatch ends the test at once, because comparing pixels of differently
                // shaped bitmaps would tell nothing more.
                ASSERT_EQ(ours.width, library.width) << where;
                ASSERT_EQ(ours.height, library.height) << where;
                EXPECT_EQ(ours.xOffset, library.xOffset) << where;
                EXPECT_EQ(ours.yOffset, library.yOffset) << where;
                EXPECT_EQ(ours.pixels, library.pixels) << where;
            }
        }
    }
}

}  // namespace
}  // namespace vistaloom
