// The sound output a platform opens when the game sets none: the SDL mixer natively, the
// browser's on the web. Null, with the reason in `error`, when there is none.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.hpp"

namespace vistaloom {

std::unique_ptr<AudioDevice> OpenDefaultAudioDevice(std::string& error);

}  // namespace vistaloom
