#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"

namespace vistaloom {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      volume(other.volume) {}

bool AudioSource::HasVoices() {
    if (generation != Audio::Generation()) {
        voice = 0;
        oneShots.clear();
    }
    return voice != 0 || !oneShots.empty();
}

void AudioSource::Play() {
    HasVoices();
    AudioDevice& device = Audio::Device();
    generation = Audio::Generation();
    device.Stop(voice);
    voice = clip ? device.Play(clip, loop, Effective(1.0f)) : 0;
}

void AudioSource::Stop() {
    if (!HasVoices()) {
        return;  // nothing to stop: no need to open the device
    }
    AudioDevice& device = Audio::Device();
    device.Stop(voice);
    voice = 0;
    for (const OneShot& shot : oneShots) {
        device.Stop(shot.voice);
    }
    oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& sound, float volumeScale) {
    if (!sound) {
        return;
    }
    HasVoices();
    AudioDevice& device = Audio::Device();
    generation = Audio::Generation();
    oneShots.erase(
        std::remove_if(oneShots.begin(), oneShots.end(),
                       [&device](const OneShot& shot) { return !device.IsPlaying(shot.voice); }),
        oneShots.end());
    const VoiceId shot = device.Play(sound, false, Effective(volumeScale));
    if (shot != 0) {
        oneShots.push_back({shot, volumeScale});
    }
}

bool AudioSource::IsPlaying() const {
    return voice != 0 && generation == Audio::Generation() && Audio::Device().IsPlaying(voice);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    SetVolume(volume);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (!HasVoices()) {
        return;
    }
    AudioDevice& device = Audio::Device();
    device.SetVolume(voice, Effective(1.0f));
    for (const OneShot& shot : oneShots) {
        device.SetVolume(shot.voice, Effective(shot.scale));
    }
}

VoiceId AudioSource::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& sound,
                                     glm::vec3 position, float volume) {
    (void)position;
    return sound ? Audio::Device().Play(sound, false, std::clamp(volume, 0.0f, 1.0f)) : 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace vistaloom
