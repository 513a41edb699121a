/*
 * Turns the sound setting into the click source's mute flag, inverted.
 */
#include "app/button_sound_switch.hpp"

#include "engine/audio/audio_source.hpp"

namespace vistaloom {

void ButtonSoundSwitch::SetSound(bool on) {
    if (clickSource != nullptr) {
        clickSource->SetMute(!on);
    }
}

}  // namespace vistaloom
