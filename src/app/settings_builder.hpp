// Builds the settings screen on a canvas of its own above the game screen and the gallery:
// a title with a back button, the sound and music switches, the legal pages and the store page,
// and the version line at the bottom. Hidden until opened.
#pragma once

#include <memory>

namespace vistaloom {

class AudioClip;
class AudioSource;
class SettingsUI;
class World;

class SettingsBuilder {
public:
    // Canvas order of the settings screen: above the screens, below the popups.
    static constexpr int SORTING_ORDER = 5;

    // Builds the screen (inactive); every button plays `clickSound` on `clickSource`. The
    // vibration switch is there only `withVibration` (a device that can buzz).
    static SettingsUI& Build(World& world, AudioSource* clickSource,
                             std::shared_ptr<const AudioClip> clickSound, bool withVibration);
};

}  // namespace vistaloom
