#include "engine/ui/font.hpp"

#include "engine/assets/resources.hpp"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace vistaloom {

struct Font::Impl {
    std::vector<std::uint8_t> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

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
    impl->data = std::move(data);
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

Font::~Font() = default;

float Font::Ascent(float size) const {
    return static_cast<float>(impl->ascent) * impl->Scale(size);
}

float Font::Descent(float size) const {
    return static_cast<float>(-impl->descent) * impl->Scale(size);
}

float Font::LineHeight(float size) const {
    return static_cast<float>(impl->ascent - impl->descent + impl->lineGap) * impl->Scale(size);
}

bool Font::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl->info, static_cast<int>(codepoint)) != 0;
}

char32_t Font::Displayed(char32_t codepoint) const {
    if (HasGlyph(codepoint)) {
        return codepoint;
    }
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
    // Distance falls from the edge value to 0 across `padding` pixels outside the outline.
    const float distanceScale = static_cast<float>(SDF_EDGE) / static_cast<float>(padding);
    unsigned char* pixels = stbtt_GetCodepointSDF(
        &impl->info, impl->Scale(size), static_cast<int>(Displayed(codepoint)), padding, SDF_EDGE,
        distanceScale, &out.width, &out.height, &out.xOffset, &out.yOffset);
    if (pixels == nullptr) {
        out.width = 0;
        out.height = 0;
        return out;
    }
    out.pixels.assign(pixels, pixels + static_cast<size_t>(out.width) * out.height);
    stbtt_FreeSDF(pixels, nullptr);
    return out;
}

}  // namespace vistaloom
