// The process's one audio output. Opened on first use: the SDL mixer when an audio device (or
// SDL's dummy driver, SDL_AUDIODRIVER=dummy) is available, otherwise silence with one log line.
#pragma once

#include <memory>

#include "engine/audio/audio_device.hpp"

namespace vistaloom {

class Audio {
public:
    // The output, opening it on first use; never fails.
    static AudioDevice& Device();
    // Loads, from any thread, what opening the default output needs (the mixer's libraries), so
    // that the first sound does not wait for them.
    static void Prepare();
    // Replaces the output (tests install a NullAudioDevice to read back what played); nullptr
    // closes it, so the next Device() call opens the default again. SDL has one mixer per
    // process: open a MixerAudioDevice to pass here only after Shutdown.
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    // Closes the output, stopping every sound; World::ResetStatics does the same.
    static void Shutdown() { SetDevice(nullptr); }
    // Rises each time the output is replaced or closed: voices of an older output are gone.
    static unsigned Generation();

private:
    static std::unique_ptr<AudioDevice>& Current();
};

}  // namespace vistaloom
