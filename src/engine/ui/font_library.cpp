/*
 * Keeps one atlas per file name in a process-wide map, filled by Get on a miss or directly by
 * Register.
 */
#include "engine/ui/font_library.hpp"

#include <unordered_map>

namespace vistaloom {

namespace {

std::unordered_map<std::string, std::shared_ptr<GlyphAtlas>>& Loaded() {
    // Built on the first call, so it does not depend on the order in which files initialise their
    // globals.
    static std::unordered_map<std::string, std::shared_ptr<GlyphAtlas>> fonts;
    return fonts;
}

}  // namespace

std::shared_ptr<GlyphAtlas> FontLibrary::Get(const std::string& fileName) {
    auto& fonts = Loaded();
    const auto found = fonts.find(fileName);
    if (found != fonts.end()) {
        return found->second;
    }
    return Register(fileName, Font::LoadResource(fileName));
}

std::shared_ptr<GlyphAtlas> FontLibrary::Register(const std::string& fileName,
                                                  std::shared_ptr<const Font> font) {
    auto atlas = std::make_shared<GlyphAtlas>(std::move(font));
    // Replaces an earlier entry; texts that hold the old atlas keep it alive.
    Loaded()[fileName] = atlas;
    return atlas;
}

void FontLibrary::Clear() {
    Loaded().clear();
}

}  // namespace vistaloom
