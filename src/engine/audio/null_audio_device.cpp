/*
 * Imitates playback with a clock: Play stores when a voice would end, and the queries compare that
 * with the current time.
 */
#include "engine/audio/null_audio_device.hpp"

namespace vistaloom {

VoiceId NullAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                              float volume) {
    if (!clip) {
        return 0;
    }
    plays.push_back({clip->Name(), loop, volume});
    // A float count of seconds does not convert implicitly to the clock's integer ticks, hence the
    // cast.
    const auto length = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(clip->Length()));
    const VoiceId voice = nextVoice++;
    voices[voice] = Voice{std::chrono::steady_clock::now() + length, loop, volume};
    return voice;
}

void NullAudioDevice::Stop(VoiceId voice) {
    voices.erase(voice);
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    const auto found = voices.find(voice);
    if (found != voices.end()) {
        // Only the voice changes; its entry in `plays` keeps the starting volume.
        found->second.volume = volume;
    }
}

// A finished voice stays in the map until stopped, so its end time decides, unless it loops.
bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const auto found = voices.find(voice);
    if (found == voices.end()) {
        return false;
    }
    return found->second.loop || std::chrono::steady_clock::now() < found->second.ends;
}

float NullAudioDevice::VolumeOf(VoiceId voice) const {
    return IsPlaying(voice) ? voices.at(voice).volume : -1.0f;
}

}  // namespace vistaloom
