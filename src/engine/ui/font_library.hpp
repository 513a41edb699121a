// The fonts of the UI by file name, each loaded once from the resource folder "Fonts/" with its
// glyph atlas, and shared by every text that uses it.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/glyph_atlas.hpp"

namespace vistaloom {

class FontLibrary {
public:
    // The atlas of a font file in "Fonts/", loaded on first use; throws AssetError when missing.
    static std::shared_ptr<GlyphAtlas> Get(const std::string& fileName);
    // Makes `font` the one served under `fileName` (tests and tools load fonts from elsewhere).
    static std::shared_ptr<GlyphAtlas> Register(const std::string& fileName,
                                                std::shared_ptr<const Font> font);
    // Forgets every loaded font.
    static void Clear();
};

}  // namespace vistaloom
