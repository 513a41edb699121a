// A sound player on a scene object: one clip played from the start (looping or not), one-shot
// sounds on top of it, a volume and a mute that silences everything it plays without stopping it.
// Sounds stop when the component is disabled or destroyed. Plays on Audio::Device().
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class AudioSource : public Cloneable<AudioSource> {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    // Plays `clip` whenever the component becomes active.
    bool playOnAwake = false;

    // Plays `clip` from its start, replacing the clip already playing (one-shots go on).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `sound` once on top of whatever this source plays, at volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& sound, float volumeScale = 1.0f);
    // True while `clip` (not a one-shot) is sounding, muted or not.
    bool IsPlaying() const;
    // Length of `clip`, seconds (0 without one).
    float ClipLength() const { return clip ? clip->Length() : 0.0f; }

    bool Mute() const { return mute; }
    // Silences (or restores) everything this source plays; playback goes on.
    void SetMute(bool value);
    float Volume() const { return volume; }
    // Volume 0..1 of everything this source plays.
    void SetVolume(float value);

    // Plays a sound once, on its own, at a point of the world (the overlay has no panning, so the
    // point does not change how it sounds); returns its voice.
    static VoiceId PlayClipAtPoint(const std::shared_ptr<const AudioClip>& sound,
                                   glm::vec3 position, float volume = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float Effective(float scale) const { return mute ? 0.0f : volume * scale; }
    // True when some voice may still sound on the current output.
    bool HasVoices();

    bool mute = false;
    float volume = 1.0f;
    // A copy plays nothing yet.
    struct Runtime {
        VoiceId voice = 0;
        std::vector<OneShot> oneShots;
        unsigned generation = 0;  // output the voices play on
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
