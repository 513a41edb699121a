// The look every screen shares: palette, corner radii, spacing, type sizes and control sizes, in
// canvas units of the 1080 x 1920 reference screen. Soft, rounded and bright, with one blue for
// actions, a warm orange for rewards and green for "on".
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace vistaloom {

struct Style {
    static constexpr glm::vec2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};

    // Palette (straight RGBA, 0..1).
    static constexpr glm::vec4 BACKGROUND{0.976f, 0.965f, 0.941f, 1.0f};
    static constexpr glm::vec4 SURFACE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 PRIMARY{0.310f, 0.451f, 0.965f, 1.0f};
    static constexpr glm::vec4 PRIMARY_SOFT{0.878f, 0.906f, 1.0f, 1.0f};
    static constexpr glm::vec4 ACCENT{1.0f, 0.604f, 0.243f, 1.0f};
    static constexpr glm::vec4 SUCCESS{0.290f, 0.780f, 0.545f, 1.0f};
    static constexpr glm::vec4 DANGER{0.925f, 0.341f, 0.388f, 1.0f};
    static constexpr glm::vec4 TEXT{0.157f, 0.176f, 0.251f, 1.0f};
    // Dark enough for body text on every light surface (at least 4.5:1 against PRIMARY_SOFT).
    static constexpr glm::vec4 TEXT_MUTED{0.35f, 0.37f, 0.45f, 1.0f};
    static constexpr glm::vec4 TEXT_ON_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 TRACK{0.859f, 0.871f, 0.910f, 1.0f};
    static constexpr glm::vec4 SHADOW{0.102f, 0.122f, 0.251f, 0.22f};
    // Popup background; the popup manager sets its alpha.
    static constexpr glm::vec4 DIM{0.051f, 0.059f, 0.122f, 1.0f};
    static constexpr glm::vec4 CLEAR{0.0f, 0.0f, 0.0f, 0.0f};

    // Corner radii.
    static constexpr float RADIUS_SMALL = 12.0f;
    static constexpr float RADIUS_MEDIUM = 28.0f;
    static constexpr float RADIUS_LARGE = 44.0f;
    // Larger than any half-height: the shape becomes a pill.
    static constexpr float RADIUS_PILL = 1000.0f;

    // Spacing.
    static constexpr float SPACE_XS = 8.0f;
    static constexpr float SPACE_S = 16.0f;
    static constexpr float SPACE_M = 24.0f;
    static constexpr float SPACE_L = 40.0f;
    static constexpr float SPACE_XL = 64.0f;

    // Type sizes (line size). The smallest is 14 pixels or more on a phone 390 pixels wide.
    static constexpr float FONT_CAPTION = 40.0f;
    static constexpr float FONT_BODY = 42.0f;
    static constexpr float FONT_BUTTON = 50.0f;
    static constexpr float FONT_HEADING = 64.0f;
    static constexpr float FONT_TITLE = 100.0f;
    static constexpr const char* FONT_REGULAR = "Comfortaa-Regular.ttf";
    static constexpr const char* FONT_BOLD = "Comfortaa-Bold.ttf";

    // Controls.
    static constexpr float BUTTON_HEIGHT = 140.0f;
    static constexpr glm::vec2 SWITCH_SIZE{150.0f, 84.0f};
    static constexpr float SLIDER_HEIGHT = 44.0f;
    static constexpr float SLIDER_HANDLE = 72.0f;
    static constexpr float SCROLLBAR_WIDTH = 12.0f;
    static constexpr float ROW_SPACING = 32.0f;

    // Soft drop shadow under cards and buttons.
    static constexpr float SHADOW_SIZE = 28.0f;
    static constexpr glm::vec2 SHADOW_OFFSET{0.0f, -10.0f};
};

}  // namespace vistaloom
