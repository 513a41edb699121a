// What the game's own screens add to the shared style sheet (engine/ui/style.hpp): the icon font
// and its glyphs, and the sizes of the HUD's round buttons. Lengths are canvas units of the
// 1080 x 1920 reference screen.
#pragma once

#include <glm/vec4.hpp>

#include "engine/ui/style.hpp"

namespace vistaloom {

struct HudStyle {
    // Blend of width and height matching on portrait screens (landscape ones match the height).
    static constexpr float MATCH_WIDTH_OR_HEIGHT = 0.5f;

    static constexpr const char* ICON_FONT = "MaterialIcons-Regular.ttf";
    // Icon glyphs of the icon font, UTF-8.
    static constexpr const char* ICON_GALLERY = "\xEE\x97\x83";       // apps
    static constexpr const char* ICON_HINT = "\xEE\xA4\x8F";          // lightbulb
    static constexpr const char* ICON_NEXT = "\xEE\x97\x88";          // arrow forward
    static constexpr const char* ICON_RESTART = "\xEE\x81\x82";       // replay
    static constexpr const char* ICON_SETTINGS = "\xEE\xA2\xB8";      // settings
    static constexpr const char* ICON_BACK = "\xEE\x97\x84";          // arrow back
    static constexpr const char* ICON_TERMS = "\xEE\xA1\xB3";         // description
    static constexpr const char* ICON_QUIT = "\xEE\xA1\xB9";          // exit to app
    static constexpr const char* ICON_INFO = "\xEE\xA2\x8E";          // info
    static constexpr const char* ICON_STAR = "\xEE\xA0\xB8";          // star
    static constexpr const char* ICON_PRIVACY = "\xEE\xA3\xA8";       // verified user
    static constexpr const char* ICON_OPEN_OUTSIDE = "\xEE\xA2\x9E";  // open in new
    static constexpr const char* ICON_SHARE = "\xEE\xA0\x8D";         // share
    static constexpr const char* ICON_WAIT = "\xEE\xA2\x8B";          // hourglass empty

    // Round buttons: never below about 9 mm on a phone.
    static constexpr float ROUND_BUTTON = Style::BUTTON_HEIGHT + 10.0f;
    static constexpr float BIG_ROUND_BUTTON = 210.0f;
    static constexpr float ICON_SIZE = 84.0f;
    static constexpr float BIG_ICON_SIZE = 120.0f;
    // Distance of the corner buttons from the screen's edges.
    static constexpr float EDGE = Style::SPACE_L + 8.0f;

    // The win panel: the text's box is anchored at this height of the screen, the buttons' row
    // is lifted from the bottom edge; the camera keeps the won picture between the two.
    static constexpr float WIN_TEXT_ANCHOR_Y = 0.82f;
    static constexpr float WIN_TEXT_HEIGHT = 220.0f;
    static constexpr float WIN_BUTTONS_LIFT = 150.0f;
    static constexpr float WIN_BUTTONS_HEIGHT = 260.0f;

    // Over the played picture texts are light; the backdrop is dark.
    static constexpr glm::vec4 LIGHT_TEXT{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace vistaloom
