// The look of the game's own screens: one palette, corner radii, sizes and fonts, so the HUD and
// the gallery read as one friendly product. Lengths are canvas units of the 1080 x 1920 layout.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace vistaloom {

struct HudStyle {
    static constexpr glm::vec2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};
    // Blend of width and height matching, so phones and the desktop window both fit.
    static constexpr float MATCH_WIDTH_OR_HEIGHT = 0.5f;

    static constexpr const char* FONT = "Comfortaa-Bold.ttf";
    static constexpr const char* BODY_FONT = "Comfortaa-Regular.ttf";
    static constexpr const char* ICON_FONT = "MaterialIcons-Regular.ttf";

    // Icon glyphs of the icon font, UTF-8.
    static constexpr const char* ICON_GALLERY = "\xEE\x97\x83";  // apps
    static constexpr const char* ICON_HINT = "\xEE\xA4\x8F";     // lightbulb
    static constexpr const char* ICON_NEXT = "\xEE\x97\x88";     // arrow forward
    static constexpr const char* ICON_RESTART = "\xEE\x81\x82";  // replay
    static constexpr const char* ICON_BACK = "\xEE\x97\x84";     // arrow back

    static constexpr glm::vec4 SURFACE{1.0f, 1.0f, 1.0f, 0.94f};
    static constexpr glm::vec4 ACCENT{1.0f, 0.55f, 0.36f, 1.0f};
    static constexpr glm::vec4 ACCENT_DARK{0.86f, 0.38f, 0.24f, 1.0f};
    static constexpr glm::vec4 INK{0.22f, 0.20f, 0.30f, 1.0f};
    static constexpr glm::vec4 INK_SOFT{0.22f, 0.20f, 0.30f, 0.6f};
    static constexpr glm::vec4 ON_ACCENT{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 LIGHT_TEXT{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 SHADOW{0.08f, 0.05f, 0.15f, 0.28f};
    static constexpr glm::vec4 GALLERY_BACKGROUND{0.98f, 0.95f, 0.92f, 1.0f};
    static constexpr glm::vec4 TRACK{1.0f, 1.0f, 1.0f, 0.35f};

    // Touch targets: never below about 9 mm on a phone.
    static constexpr float ROUND_BUTTON = 150.0f;
    static constexpr float BIG_ROUND_BUTTON = 210.0f;
    static constexpr float ROW_HEIGHT = 170.0f;
    static constexpr float MARGIN = 48.0f;
    static constexpr float SPACING = 28.0f;
    static constexpr float CORNER = 44.0f;
    static constexpr float SHADOW_SIZE = 26.0f;

    static constexpr float TITLE_SIZE = 112.0f;
    static constexpr float HEADING_SIZE = 64.0f;
    static constexpr float BODY_SIZE = 46.0f;
    static constexpr float ICON_SIZE = 84.0f;
    static constexpr float BIG_ICON_SIZE = 120.0f;
};

}  // namespace vistaloom
