// What plays sounds: the SDL mixer on a real (or SDL's dummy) audio driver, or silence when no
// device could be opened. Components talk to it through voices, one per playing clip.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.hpp"

namespace vistaloom {

// One playing clip; 0 means none.
using VoiceId = std::uint32_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts `clip` from its beginning at `volume` (0..1); returns its voice, or 0 when it
    // cannot play.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    // Stops a voice; unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    // Changes a playing voice's volume (0..1); it keeps playing, silent at 0.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // True while the voice is still sounding.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // True when nothing reaches a speaker (no device).
    virtual bool IsSilent() const = 0;
};

}  // namespace vistaloom
