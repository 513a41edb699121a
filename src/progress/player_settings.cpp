/*
 * Moves the player's settings between the preference store and the public fields. Load has to run
 * before Save, which writes every field and would otherwise store the constructor's values, sound
 * and music off among them.
 */
#include "progress/player_settings.hpp"

#include <algorithm>
#include <cmath>

#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom {

float PlayerSettings::SanitisedTurnSensitivity(float stored) {
    // Tested before the clamp, which would return NaN unchanged and turn an infinity into a limit
    // instead of the default. A finite 3.0 becomes 2.0.
    if (!std::isfinite(stored)) {
        return DEFAULT_TURN_SENSITIVITY;
    }
    return std::clamp(stored, MIN_TURN_SENSITIVITY, MAX_TURN_SENSITIVITY);
}

void PlayerSettings::Load() {
    soundOn = PreferenceCodec::ReadFlag(*store, PreferenceKeys::SOUND_ON, true);
    musicOn = PreferenceCodec::ReadFlag(*store, PreferenceKeys::MUSIC_ON, true);
    turnSensitivity = SanitisedTurnSensitivity(
        store->GetFloat(PreferenceKeys::TURN_SENSITIVITY, DEFAULT_TURN_SENSITIVITY));
    reduceMotion = PreferenceCodec::ReadExactFlag(*store, PreferenceKeys::REDUCE_MOTION, false);
    leftHanded = PreferenceCodec::ReadExactFlag(*store, PreferenceKeys::LEFT_HANDED, false);
    vibration = PreferenceCodec::ReadExactFlag(*store, PreferenceKeys::VIBRATION, true);
}

void PlayerSettings::Save() {
    PreferencesGroup group(*store);
    PreferenceCodec::StoreFlag(*store, PreferenceKeys::SOUND_ON, soundOn);
    PreferenceCodec::StoreFlag(*store, PreferenceKeys::MUSIC_ON, musicOn);
    // Only the stored copy is clamped: a field set to 5 is saved as 2 but stays 5 in memory until
    // the next Load.
    store->SetFloat(PreferenceKeys::TURN_SENSITIVITY, SanitisedTurnSensitivity(turnSensitivity));
    PreferenceCodec::StoreFlag(*store, PreferenceKeys::REDUCE_MOTION, reduceMotion);
    PreferenceCodec::StoreFlag(*store, PreferenceKeys::LEFT_HANDED, leftHanded);
    PreferenceCodec::StoreFlag(*store, PreferenceKeys::VIBRATION, vibration);
}

}  // namespace vistaloom
