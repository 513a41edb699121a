// Sounds through SDL_mixer (opened with the device, see MixerLibrary): short clips are decoded once
// and mixed on channels, long ones (music) stream on the mixer's music stream, one at a time. Works
// on SDL's dummy driver for headless runs.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace vistaloom {

struct MixerLibrary;

class MixerAudioDevice : public AudioDevice {
public:
    // Opens the default audio output; returns nullptr (with the reason in `error`) when the mixer
    // library is missing or SDL has no usable device.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsSilent() const override { return false; }

private:
    explicit MixerAudioDevice(const MixerLibrary& library) : mix(&library) {}

    struct Loaded {
        std::shared_ptr<const AudioClip> clip;  // keeps the bytes a stream reads from alive
        Mix_Chunk* chunk = nullptr;
        _Mix_Music* music = nullptr;
    };

    const Loaded* Load(const std::shared_ptr<const AudioClip>& clip);

    const MixerLibrary* mix;
    std::unordered_map<const AudioClip*, Loaded> loaded;
    std::vector<VoiceId> channelVoices;  // the voice each mixer channel plays
    VoiceId musicVoice = 0;
    VoiceId nextVoice = 1;
};

}  // namespace vistaloom
