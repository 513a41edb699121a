// Builds the canvas the game's screens share, and on it the HUD over a played picture (top
// buttons, the completion bar, the help text, the win panel with its text and next/restart
// buttons). The win panel's animation is attached by the scene, which gets what it drives here
// as plain accessors.
#pragma once

#include <memory>
#include <vector>

#include "puzzle/color_hook.hpp"
#include "puzzle/text_hook.hpp"

namespace vistaloom {

class AudioClip;
class AudioSource;
class Button;
class ButtonNext;
class Canvas;
class GameObject;
class GameUI;
class HelpText;
class MirroredLayout;
class ShareButton;
class World;

struct HudHandles {
    Canvas* canvas = nullptr;
    GameUI* gameUi = nullptr;
    GameObject* winPanel = nullptr;
    ButtonNext* buttonNext = nullptr;
    Button* restartButton = nullptr;
    // On the win panel; hidden during the lessons. The scene gives `share` its share.
    Button* shareButton = nullptr;
    ShareButton* share = nullptr;
    Button* galleryButton = nullptr;
    Button* settingsButton = nullptr;
    HelpText* helpText = nullptr;
    // Mirrors the buttons above, the top ones and the win panel's, for a left-handed player.
    MirroredLayout* handedLayout = nullptr;
    // The one source every button's click plays on (mute it to silence them all).
    AudioSource* clickSource = nullptr;

    // What the win animation drives: the win text, and the alpha of each win button in fade-in
    // order.
    TextHook winText;
    std::vector<ColorHook> winButtonFades;
};

class HudBuilder {
public:
    // Builds the canvas with its event system and the HUD; every button plays `clickSound` (null:
    // silent) on the shared click source.
    static HudHandles Build(World& world, std::shared_ptr<const AudioClip> clickSound = nullptr);
};

}  // namespace vistaloom
