/*
 * Packs glyph distance fields into one 8-bit bitmap as characters are first asked for, left to
 * right in rows. Glyph renders a new character, has Place find its spot and copies the pixels
 * there. Each new glyph or growth raises version, which AtlasTexture compares with its own to
 * refresh the texture only when it is behind. Glyphs are not removed, so a rectangle stays valid,
 * but coordinates divided by the height go stale when the atlas grows.
 */
#include "engine/ui/glyph_atlas.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"

namespace vistaloom {

namespace {

// Empty texels between glyphs, so bilinear sampling never bleeds a neighbour in.
constexpr int GAP = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(std::shared_ptr<const Font> atlasFont, int atlasWidth, int atlasHeight)
    : font(std::move(atlasFont)), width(atlasWidth), height(atlasHeight) {
    if (!font) {
        throw std::invalid_argument("GlyphAtlas needs a font");
    }
    pixels.assign(static_cast<size_t>(width) * height, 0);
}

GlyphAtlas::~GlyphAtlas() = default;

const Texture& GlyphAtlas::AtlasTexture() {
    if (!texture || textureVersion != version) {
        // Made from the distances only when the renderer uploads them, and let go after: the
        // atlas's own bytes are the one copy kept.
        auto rgb = [this] {
            // Reads the atlas through this when it is run, so it picks up the pixels of that
            // moment and needs the atlas to be alive.
            Image image(width, height, {0, 0, 0, 255}, PixelFormat::Rgb);
            for (size_t i = 0; i < pixels.size(); ++i) {
                // The distance goes into all three channels alike.
                std::fill_n(&image.bytes[i * 3], 3, pixels[i]);
            }
            return image;
        };
        if (texture) {
            texture->SetSource(width, height, rgb);
        } else {
            texture = std::make_unique<Texture>(width, height, rgb);
        }
        textureVersion = version;
    }
    return *texture;
}

const AtlasGlyph& GlyphAtlas::Glyph(char32_t codepoint) {
    const auto found = glyphs.find(codepoint);
    if (found != glyphs.end()) {
        return found->second;
    }
    const SdfBitmap bitmap = font->RenderSdf(codepoint, FIELD_SIZE, FIELD_PADDING);
    AtlasGlyph glyph;
    glyph.advance = font->Advance(codepoint, FIELD_SIZE);
    glyph.xOffset = static_cast<float>(bitmap.xOffset);
    glyph.yOffset = static_cast<float>(bitmap.yOffset);
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    // A blank glyph such as a space skips both branches and is stored with its advance alone.
    if (bitmap.width > 0 && bitmap.height > 0 && !Place(bitmap.width, bitmap.height)) {
        // Out of room: the character advances but shows nothing, and the text still draws.
        if (!reportedFull) {
            LogWarning("glyph atlas of ", font->Name(), " is full; further characters are blank");
            reportedFull = true;
        }
        // The zero-sized glyph is still cached below, so the failed character is not rendered
        // again at each use.
        glyph.width = 0;
        glyph.height = 0;
    } else if (bitmap.width > 0 && bitmap.height > 0) {
        glyph.x = shelfX;
        glyph.y = shelfY;
        for (int row = 0; row < bitmap.height; ++row) {
            // Bitmap rows are packed tightly while atlas rows are width apart, so each row is
            // copied by itself.
            std::copy_n(bitmap.pixels.begin() + static_cast<long>(row) * bitmap.width, bitmap.width,
                        pixels.begin() + static_cast<long>(shelfY + row) * width + shelfX);
        }
        // Place only chooses the spot; the shelf moves on here, once the glyph is in.
        shelfX += bitmap.width + GAP;
        shelfHeight = std::max(shelfHeight, bitmap.height);
        ++version;
    }
    return glyphs.emplace(codepoint, glyph).first->second;
}

void GlyphAtlas::Prepare(std::u32string_view text) {
    for (const char32_t c : text) {
        Glyph(c);
    }
}

// On success shelfX and shelfY are the glyph's top-left corner. It works on copies, so a failure
// leaves the shelf as it was and a smaller glyph may still fit.
bool GlyphAtlas::Place(int glyphWidth, int glyphHeight) {
    // Such a glyph would not fit even on an empty row.
    if (glyphWidth + 2 * GAP > width) {
        return false;
    }
    int x = shelfX;
    int y = shelfY;
    int rowHeight = shelfHeight;
    // At width 1024, x 1000 and a glyph of 30, 1031 is too far, so a new row starts below the
    // tallest glyph of this one.
    if (x + glyphWidth + GAP > width) {
        y += rowHeight + GAP;
        x = GAP;
        rowHeight = 0;
    }
    while (y + glyphHeight + GAP > height) {
        if (height * 2 > MAX_HEIGHT) {
            return false;
        }
        // Rows keep their place, so packed glyphs keep their pixel rectangles.
        height *= 2;
        // The width is fixed and rows are stored one after another, so the new empty rows simply
        // follow the old ones.
        pixels.resize(static_cast<size_t>(width) * height, 0);
        ++version;
    }
    shelfX = x;
    shelfY = y;
    shelfHeight = rowHeight;
    return true;
}

}  // namespace vistaloom
