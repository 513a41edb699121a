#include "engine/audio/default_audio_device.hpp"

namespace vistaloom {

std::unique_ptr<AudioDevice> OpenDefaultAudioDevice(std::string& error) {
    error = "the browser build has no sound output yet";
    return nullptr;
}

}  // namespace vistaloom
