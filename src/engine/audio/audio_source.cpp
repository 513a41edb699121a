/*
 * Keeps track of the voices one component has started and passes its volume, mute and stop on to
 * them. Voice ids mean something only on the output that issued them, so they are stored with
 * Audio's generation and dropped once it has changed. Methods that only adjust or stop sounds
 * check HasVoices first, so they don't open the output for nothing.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"

namespace vistaloom {

// Forgets voices of an older output. Without this, an old id 1 could stop or change an unrelated
// voice 1 of the new output.
bool AudioSource::HasVoices() {
    if (runtime.generation != Audio::Generation()) {
        runtime.voice = 0;
        runtime.oneShots.clear();
    }
    return runtime.voice != 0 || !runtime.oneShots.empty();
}

void AudioSource::Play() {
    HasVoices();
    AudioDevice& device = Audio::Device();
    runtime.generation = Audio::Generation();
    device.Stop(runtime.voice);
    runtime.voice = clip ? device.Play(clip, loop, Effective(1.0f)) : 0;
}

void AudioSource::Stop() {
    if (!HasVoices()) {
        return;  // nothing to stop: no need to open the device
    }
    AudioDevice& device = Audio::Device();
    device.Stop(runtime.voice);
    runtime.voice = 0;
    for (const OneShot& shot : runtime.oneShots) {
        device.Stop(shot.voice);
    }
    runtime.oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& sound, float volumeScale) {
    if (!sound) {
        return;
    }
    HasVoices();
    AudioDevice& device = Audio::Device();
    runtime.generation = Audio::Generation();
    // Finished one-shots are cleared out here, so the list does not grow with every sound played.
    runtime.oneShots.erase(
        std::remove_if(runtime.oneShots.begin(), runtime.oneShots.end(),
                       [&device](const OneShot& shot) { return !device.IsPlaying(shot.voice); }),
        runtime.oneShots.end());
    const VoiceId shot = device.Play(sound, false, Effective(volumeScale));
    if (shot != 0) {
        // The scale is kept so SetVolume can recompute: at scale 0.5, volume 0.8 gives 0.4, and a
        // later volume of 0.5 gives 0.25.
        runtime.oneShots.push_back({shot, volumeScale});
    }
}

bool AudioSource::IsPlaying() const {
    return runtime.voice != 0 && runtime.generation == Audio::Generation() &&
           Audio::Device().IsPlaying(runtime.voice);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    // Setting the unchanged volume again sends the new effective level, 0 when muted, to every
    // voice.
    SetVolume(volume);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (!HasVoices()) {
        return;
    }
    AudioDevice& device = Audio::Device();
    device.SetVolume(runtime.voice, Effective(1.0f));
    for (const OneShot& shot : runtime.oneShots) {
        device.SetVolume(shot.voice, Effective(shot.scale));
    }
}

VoiceId AudioSource::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& sound,
                                     glm::vec3 position, float volume) {
    (void)position;
    // No source records this voice, so no component's Stop, mute or volume reaches it.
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
