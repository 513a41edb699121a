// The player's settings: the sound switches, saved as the flags "SOUND_ON" and "MUSIC_ON" (both on
// when never saved), and the comfort settings under keys of their own: the turning sensitivity
// (a float factor, 1 when never saved, held in [MIN_TURN_SENSITIVITY, MAX_TURN_SENSITIVITY]),
// reduce motion and left-handed (off) and vibration on a win (on). A damaged comfort record reads
// as its default. The settings screen changes the fields directly and calls Save when it is left.
#pragma once

#include "platform/preferences.hpp"

namespace vistaloom {

class PlayerSettings {
public:
    static constexpr float DEFAULT_TURN_SENSITIVITY = 1.0f;
    static constexpr float MIN_TURN_SENSITIVITY = 0.5f;
    static constexpr float MAX_TURN_SENSITIVITY = 2.0f;

    // Both switches off until Load.
    explicit PlayerSettings(Preferences& preferences) : store(&preferences) {}

    // Reads every setting; an absent one takes its default.
    void Load();
    // Stores soundOn, musicOn, then the comfort settings, in one group of writes.
    void Save();

    // The sensitivity a stored value stands for: the default for anything not a finite number,
    // else clamped to the range.
    static float SanitisedTurnSensitivity(float stored);

    bool soundOn = false;  // button clicks and win sounds
    bool musicOn = false;  // background music
    float turnSensitivity = DEFAULT_TURN_SENSITIVITY;
    bool reduceMotion = false;
    bool leftHanded = false;
    bool vibration = true;

private:
    Preferences* store;
};

}  // namespace vistaloom
