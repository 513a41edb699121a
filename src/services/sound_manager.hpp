// The game's sound: background music as an endless shuffled playlist with a silent gap of 20 to
// 29 seconds of game time after each track, a win sound of the current theme on every win, and
// the one source every button click plays on, so one switch mutes them all. The switches only
// mute: the music and its timing go on unheard, and come back where they have got to.
//
// The scene sets the clips and sources; the playlist is drawn once, at the first activation, and
// repeats for the rest of the run. Music is streamed by the audio device, never decoded whole.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/coroutine.hpp"
#include "engine/scene/component.hpp"
#include "hud/sound_switches.hpp"

namespace vistaloom {

class AudioSource;

class SoundManager : public Component, public SoundSwitches {
public:
    // Whole seconds of silence after a track: drawn from MIN_GAP_SECONDS to MAX_GAP_SECONDS.
    static constexpr int MIN_GAP_SECONDS = 20;
    static constexpr int MAX_GAP_SECONDS = 29;

    // The music tracks, in authored order.
    std::vector<std::shared_ptr<const AudioClip>> backgroundMusic;
    AudioSource* musicSource = nullptr;
    AudioSource* buttonClickSource = nullptr;
    // Uniform integer from `min` to `maxExclusive` - 1; the engine's generator unless a test
    // scripts it.
    std::function<int(int min, int maxExclusive)> randomRange;

    SoundManager();

    void SetMusic(bool on) override;
    void SetSound(bool on) override;
    // Plays track `MusicClip()` of the playlist from its start and schedules the next one.
    void StartMusic();
    // The win listener: one of the current theme's win clips, once, on a source of its own, when
    // sounds are on.
    void PlayWinSound();

    bool SoundOn() const { return soundOn; }
    // The playlist: backgroundMusic in the order drawn at the first activation.
    const std::vector<std::shared_ptr<const AudioClip>>& MusicShuffled() const {
        return musicShuffled;
    }
    // Index of the current track in the playlist.
    int MusicClip() const { return musicClip; }

protected:
    void Start() override;

private:
    // Waits `delay` seconds of game time, then starts the next track.
    Coroutine PlayMusicAfterDelay(float delay);
    // The clip at a resource path, loaded once; null when it cannot be.
    std::shared_ptr<const AudioClip> WinClip(const std::string& path);

    bool soundOn = false;
    std::vector<std::shared_ptr<const AudioClip>> musicShuffled;
    int musicClip = 0;
    std::map<std::string, std::shared_ptr<const AudioClip>> winClips;
};

}  // namespace vistaloom
