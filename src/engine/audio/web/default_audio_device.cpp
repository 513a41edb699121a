/*
 * Makes Web Audio the browser's default output; preparing does nothing, because there is no mixer
 * library to load here.
 */
#include "engine/audio/default_audio_device.hpp"

#include "engine/audio/web/web_audio_device.hpp"

namespace vistaloom {

std::unique_ptr<AudioDevice> OpenDefaultAudioDevice(std::string& error) {
    std::unique_ptr<AudioDevice> device = WebAudioDevice::Open();
    if (!device) {
        error = "this browser has no Web Audio";
    }
    return device;
}

void PrepareDefaultAudioDevice() {}

}  // namespace vistaloom
