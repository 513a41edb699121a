// The game scene, assembled in code the way a scene file would be: camera and backdrop, the
// rotation controller with its target, rays and lesson stroke, the HUD and the gallery, and
// the Game controller with every reference set. The device's services come in through the options.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/gallery_builder.hpp"
#include "app/hud_builder.hpp"
#include "app/my_pictures_builder.hpp"
#include "app/popup_builder.hpp"
#include "content/theme_config.hpp"
#include "platform/platform_services.hpp"

namespace vistaloom {

class Ads;
class AudioClip;
class Camera;
class Game;
class InternetChecker;
class OverlayToast;
class PlayerInputs;
class RaysAnimation;
class RateUsPopup;
class SettingsUI;
class Renderer;
class SettingsUI;
class SoundManager;
class World;

struct GameSceneOptions {
    // What the device provides; its preferences are required.
    PlatformServices platform;
    // The catalogue in load order and sorted (required; must outlive the world).
    const std::vector<ThemeConfig>* themeConfigs = nullptr;
    const std::vector<ThemeConfig>* sortedThemeConfigs = nullptr;
    int termsOfUseVersion = 1;
    // The click every button plays; null leaves the buttons silent.
    std::shared_ptr<const AudioClip> clickSound;
    // The background music tracks; empty plays none.
    std::vector<std::shared_ptr<const AudioClip>> music;
    // What the R key does (a fresh scene); null leaves R inert.
    std::function<void()> reloadScene;
};

struct GameSceneHandles {
    Game* game = nullptr;
    PlayerInputs* playerInputs = nullptr;
    Camera* camera = nullptr;
    RaysAnimation* rays = nullptr;
    Ads* ads = nullptr;
    HudHandles hud;
    GalleryHandles gallery;
    PopupHandles popups;
    SettingsUI* settings = nullptr;
    RateUsPopup* rateUs = nullptr;
    // The short messages shown to the player, over everything; null when the platform brings
    // its own.
    OverlayToast* toast = nullptr;
    InternetChecker* internetChecker = nullptr;
    SoundManager* sound = nullptr;
    MyPicturesHandles myPictures;
};

class GameScene {
public:
    // The rotation controller's base following rate, per second. Dragging follows at five times
    // it (25/s: about 20 ms behind the finger), a release at one and a half times (7.5/s: a
    // release inside the pull-in range wins within 0.8 s).
    static constexpr float FOLLOW_SMOOTH = 5.0f;

    // Texts of the win panel, one chosen per win.
    static const std::vector<std::string>& WinTexts();

    // Builds the scene in `world`; the first frame starts a lesson or the next picture.
    static GameSceneHandles Build(World& world, const GameSceneOptions& options);
    // Draws one frame: the canvases, laid out after this frame's tweens, over the scene. The
    // host's draw function.
    static void DrawFrame(World& world, Renderer& renderer);
};

}  // namespace vistaloom
