// The player's sound switches, saved as the flags "SOUND_ON" and "MUSIC_ON" (both on when never
// saved). The settings screen changes the fields directly and calls Save when it is left.
#pragma once

#include "platform/preferences.hpp"

namespace vistaloom {

class PlayerSettings {
public:
    // Both switches off until Load.
    explicit PlayerSettings(Preferences& preferences) : store(&preferences) {}

    // Reads both switches, each on when absent.
    void Load();
    // Stores soundOn, then musicOn.
    void Save();

    bool soundOn = false;  // button clicks and win sounds
    bool musicOn = false;  // background music

private:
    Preferences* store;
};

}  // namespace vistaloom
