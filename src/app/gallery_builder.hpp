// Builds the gallery screen on a canvas, the way a scene file would author it: the background,
// the title bar, the scrolling list with its fading scroll bar and its column, and the inactive
// templates the gallery copies (a row of two, a theme header on the theme's card picture, the
// progress widget, the advert card, the picture card and the daily picture's card). Each showing
// scrolls to the player's picture. Pictures come from the resource folder, each file loaded once;
// a theme's numbers take their colour from its card picture.
#pragma once

#include <memory>

namespace vistaloom {

class AudioClip;
class AudioSource;
class Connectivity;
class HudPopups;
class MenuUI;
class ScrollCustom;
class ScrollRect;
class SettingsUI;
class Toast;
class Transform;
class UnlockVideo;
class Button;

struct GalleryOptions {
    // Every button's click (null clip: silent).
    AudioSource* clickSource = nullptr;
    std::shared_ptr<const AudioClip> clickSound;
    HudPopups* popups = nullptr;
    UnlockVideo* video = nullptr;
    Toast* toast = nullptr;
    const Connectivity* connectivity = nullptr;
    // The settings screen; without one there is no settings button.
    SettingsUI* settings = nullptr;
};

struct GalleryHandles {
    MenuUI* menu = nullptr;
    ScrollRect* scroll = nullptr;
    ScrollCustom* scrollBar = nullptr;
    Button* settingsButton = nullptr;
};

class GalleryBuilder {
public:
    // Builds the gallery (hidden) as the last screen of `canvas`.
    static GalleryHandles Build(Transform& canvas, const GalleryOptions& options);
};

}  // namespace vistaloom
