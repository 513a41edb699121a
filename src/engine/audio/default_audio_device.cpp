#include "engine/audio/default_audio_device.hpp"

#include "engine/audio/mixer_audio_device.hpp"

namespace vistaloom {

std::unique_ptr<AudioDevice> OpenDefaultAudioDevice(std::string& error) {
    return MixerAudioDevice::Open(error);
}

}  // namespace vistaloom
