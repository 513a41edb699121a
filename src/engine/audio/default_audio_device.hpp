// The sound output a platform opens when the game sets none: the SDL mixer natively, the
// browser's on the web. Null, with the reason in `error`, when there is none.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.hpp"

namespace vistaloom {

std::unique_ptr<AudioDevice> OpenDefaultAudioDevice(std::string& error);
// Loads what opening the default output will need, from any thread, so the opening itself is
// quicker; a failure is left for the opening to report.
void PrepareDefaultAudioDevice();

}  // namespace vistaloom
