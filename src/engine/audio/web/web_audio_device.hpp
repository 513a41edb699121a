// Sounds through the browser's Web Audio. Short clips are decoded once and played from memory;
// long ones (the music) stream through an audio element, as decoding a whole track would take
// tens of megabytes. Browsers start sound only after the player touches the page: the device
// unlocks on the first touch, click or key, and voices started before it sound from then on.
#pragma once

#include "engine/audio/audio_device.hpp"

namespace vistaloom {

class WebAudioDevice : public AudioDevice {
public:
    // Opens the page's audio context; null when the browser has no Web Audio.
    static std::unique_ptr<WebAudioDevice> Open();
    ~WebAudioDevice() override;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsSilent() const override { return false; }

private:
    WebAudioDevice() = default;

    VoiceId nextVoice = 1;
};

}  // namespace vistaloom
