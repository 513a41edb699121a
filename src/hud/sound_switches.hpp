// The sound output as the settings screen switches it: the background music and the sound
// effects (clicks, win sounds), each on or muted.
#pragma once

namespace vistaloom {

class SoundSwitches {
public:
    virtual ~SoundSwitches() = default;

    // Music plays (true) or is muted.
    virtual void SetMusic(bool on) = 0;
    // Sound effects play (true) or are muted.
    virtual void SetSound(bool on) = 0;
};

}  // namespace vistaloom
