#include "engine/audio/default_audio_device.hpp"

#include "engine/audio/mixer_audio_device.hpp"
#include "engine/audio/mixer_library.hpp"
#include "engine/core/shared_library.hpp"

namespace vistaloom {

std::unique_ptr<AudioDevice> OpenDefaultAudioDevice(std::string& error) {
    return MixerAudioDevice::Open(error);
}

void PrepareDefaultAudioDevice() {
    try {
        MixerLibrary::Open();
    } catch (const SharedLibraryError&) {
        // MixerAudioDevice::Open meets the same failure and reports it.
    }
}

}  // namespace vistaloom
