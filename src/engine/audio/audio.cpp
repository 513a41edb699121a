/*
 * Owns the single audio output, opened when Device() is first asked for it. Current() holds the
 * slot that Device() fills and SetDevice() replaces, and registers its reset once.
 */
#include "engine/audio/audio.hpp"

#include <string>

#include "engine/audio/default_audio_device.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {

std::unique_ptr<AudioDevice>& Audio::Current() {
    static std::unique_ptr<AudioDevice> device;
    // A reset closes the output; the next sound opens the default one again.
    static const bool resetRegistered = [] {
        World::AddStaticReset(&device, [] { Audio::Shutdown(); });
        return true;
    }();
    (void)resetRegistered;
    return device;
}

AudioDevice& Audio::Device() {
    std::unique_ptr<AudioDevice>& device = Current();
    if (!device) {
        std::string error;
        device = OpenDefaultAudioDevice(error);
        if (!device) {
            LogWarning("audio: no output device (", error, "); sounds are silent");
            // The silent device goes into the same slot, so later calls neither try to open the
            // output again nor repeat the warning while it stays there.
            device = std::make_unique<NullAudioDevice>();
        }
    }
    return *device;
}

void Audio::Prepare() {
    PrepareDefaultAudioDevice();
}

namespace {

unsigned generation = 1;

}  // namespace

unsigned Audio::Generation() {
    return generation;
}

// Passing null empties the slot, and the next Device() call opens the default output.
void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    ++generation;
    Current() = std::move(device);
}

}  // namespace vistaloom
