// The sound output the settings screen switches while the game has no music of its own: the
// sound switch mutes the one source every button's click plays on; the music switch has nothing
// to mute yet. Sits on the click source's object.
#pragma once

#include "engine/scene/component.hpp"
#include "hud/sound_switches.hpp"

namespace vistaloom {

class AudioSource;

class ButtonSoundSwitch : public Component, public SoundSwitches {
public:
    // The click source (set by the scene).
    AudioSource* clickSource = nullptr;

    void SetMusic(bool on) override { (void)on; }
    void SetSound(bool on) override;
};

}  // namespace vistaloom
