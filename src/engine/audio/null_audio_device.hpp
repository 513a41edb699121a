// Silence that keeps the bookkeeping: used when no audio device opens, and as a test double that
// records what was played. A voice "plays" for its clip's length in real time (forever when
// looping) or until stopped, as it would on a speaker.
#pragma once

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace vistaloom {

class NullAudioDevice : public AudioDevice {
public:
    struct PlayRecord {
        std::string clip;
        bool loop = false;
        float volume = 1.0f;
    };

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsSilent() const override { return true; }

    // Every Play call so far, oldest first.
    const std::vector<PlayRecord>& Plays() const { return plays; }
    // The current volume of a voice that is still playing; -1 when it is not.
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        std::chrono::steady_clock::time_point ends;
        bool loop = false;
        float volume = 1.0f;
    };

    std::vector<PlayRecord> plays;
    std::unordered_map<VoiceId, Voice> voices;
    VoiceId nextVoice = 1;
};

}  // namespace vistaloom
