// A TrueType font: metrics at any pixel size and glyphs rendered as signed distance fields for the
// glyph atlas. Sizes are "line sizes": ascent minus descent, in pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vistaloom {

// One glyph's distance field: 8-bit, row-major, top row first. The bitmap's top-left corner sits
// at (xOffset, yOffset) pixels from the pen position on the baseline, y down.
struct SdfBitmap {
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    std::vector<std::uint8_t> pixels;
};

class Font {
public:
    // Distance-field value on the outline (of 255); inside is higher, outside lower.
    static constexpr std::uint8_t SDF_EDGE = 128;

    // Loads a .ttf file; throws AssetError when it is missing or not a font.
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& path);
    // Loads a font from the resource folder "Fonts/" by file name, as "Comfortaa-Regular.ttf".
    static std::shared_ptr<Font> LoadResource(const std::string& fileName);

    // Takes the bytes of a font file; throws AssetError naming `name` when they are not a font.
    Font(std::vector<std::uint8_t> data, std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name; }
    // Height above the baseline of the tallest glyphs, pixels, for a line size.
    float Ascent(float size) const;
    // Depth below the baseline (positive), pixels.
    float Descent(float size) const;
    // Distance between the baselines of two lines, pixels.
    float LineHeight(float size) const;
    // Horizontal advance of one character, pixels; a missing character advances like its stand-in.
    float Advance(char32_t codepoint, float size) const;
    // Kerning adjustment between two characters, pixels (usually 0 or negative).
    float Kerning(char32_t left, char32_t right, float size) const;
    // True when the font has its own glyph for the character.
    bool HasGlyph(char32_t codepoint) const;
    // The character drawn instead: itself, or U+FFFD / "?" when the font lacks it.
    char32_t Displayed(char32_t codepoint) const;
    // Renders the distance field of a character at a line size, with `padding` pixels of field
    // around the outline. Blank glyphs (space) give an empty bitmap.
    SdfBitmap RenderSdf(char32_t codepoint, float size, int padding) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string name;
};

}  // namespace vistaloom
