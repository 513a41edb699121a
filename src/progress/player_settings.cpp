#include "progress/player_settings.hpp"

#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom {

void PlayerSettings::Load() {
    soundOn = PreferenceCodec::ReadFlag(*store, PreferenceKeys::SOUND_ON, true);
    musicOn = PreferenceCodec::ReadFlag(*store, PreferenceKeys::MUSIC_ON, true);
}

void PlayerSettings::Save() {
    PreferenceCodec::StoreFlag(*store, PreferenceKeys::SOUND_ON, soundOn);
    PreferenceCodec::StoreFlag(*store, PreferenceKeys::MUSIC_ON, musicOn);
}

}  // namespace vistaloom
