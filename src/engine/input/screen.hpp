// Size and density of the screen, set by the host when the window opens or resizes.
// World::ResetStatics puts back the phone-shaped default (1080 x 1920 at 160 dpi).
#pragma once

namespace vistaloom {

class Screen {
public:
    // Width in pixels.
    static int Width();
    // Height in pixels.
    static int Height();
    // Dots per inch (160 until the host sets it).
    static float Dpi();
    // Sets the size in pixels (values below 1 become 1).
    static void SetSize(int width, int height);
    // Sets the density in dots per inch.
    static void SetDpi(float dpi);
};

}  // namespace vistaloom
