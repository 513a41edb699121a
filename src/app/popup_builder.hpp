// Builds the popup layer: a canvas above every screen holding the popup manager (hidden until a
// popup opens) with its dimming background, and the templates of the four popups on an inactive
// holder, registered with the manager. The Game controller and the HUD get the manager as their
// popup seams.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vistaloom {

class AudioClip;
class AudioSource;
class Browser;
class Canvas;
class PopupManager;
class Transform;
class World;

struct PopupOptions {
    // Opens the legal pages (null: the links do nothing).
    Browser* browser = nullptr;
    std::string privacyPolicyAddress;
    std::string termsOfServiceAddress;
    std::string dataProtectionAddress;
    // What the quit button does (empty: nothing).
    std::function<void()> quit;
    // Every button plays `clickSound` on `clickSource` (null: silent).
    AudioSource* clickSource = nullptr;
    std::shared_ptr<const AudioClip> clickSound;
};

struct PopupHandles {
    Canvas* canvas = nullptr;
    PopupManager* manager = nullptr;
    // The inactive holder of the templates, where other builders add theirs.
    Transform* templates = nullptr;
};

class PopupBuilder {
public:
    // Canvas order of the popup layer: above the screens.
    static constexpr int SORTING_ORDER = 10;

    // Builds the layer.
    static PopupHandles Build(World& world, const PopupOptions& options);
};

}  // namespace vistaloom
