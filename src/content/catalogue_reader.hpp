// Turns the JSON of one theme file into its ThemeConfig. Every field error is an AssetError naming
// the file and the field's position, as "pictures[2].template.seed"; enumeration values outside
// their tables are kept as data, for the code that switches on them to reject. A theme name
// longer than the saved progress can hold is an error too.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "content/picture_template.hpp"
#include "content/theme_config.hpp"

namespace vistaloom {

class CatalogueReader {
public:
    // Longest theme name, in UTF-16 code units, that the player's saved progress can hold.
    static constexpr std::size_t MAX_THEME_NAME_UNITS = 255;

    // Reads a theme record; file is the resource path used in error messages.
    static ThemeConfig ReadTheme(const nlohmann::json& record, const std::string& file);
    // Reads one picture record found at path (as "pictures[3]") in file.
    static PictureConfig ReadPicture(const nlohmann::json& record, const std::string& file,
                                     const std::string& path);
    // Reads a picture template object found at path in file.
    static PictureTemplate ReadTemplate(const nlohmann::json& record, const std::string& file,
                                        const std::string& path);
};

}  // namespace vistaloom
