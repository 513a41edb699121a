/*
 * Music runs as a loop between two methods: StartMusic plays a track and starts a coroutine, which
 * waits out the track and its gap, steps the index and calls StartMusic again. Win sounds take a
 * separate path, from the current theme's list through a cache of clips kept by path.
 */
#include "services/sound_manager.hpp"

#include <glm/vec3.hpp>
#include <utility>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/random/random.hpp"
#include "game/game.hpp"

namespace vistaloom {

SoundManager::SoundManager()
    : randomRange([](int min, int maxExclusive) { return Random::Range(min, maxExclusive); }) {}

void SoundManager::Start() {
    musicShuffled = backgroundMusic;
    const int count = static_cast<int>(musicShuffled.size());
    // Each place swaps with itself or a later one, which makes every order equally likely if
    // randomRange is uniform. An empty list gives a count of 0 and skips the loop.
    for (int i = 0; i < count - 1; ++i) {
        std::swap(musicShuffled[static_cast<std::size_t>(i)],
                  musicShuffled[static_cast<std::size_t>(randomRange(i, count))]);
    }
    StartMusic();
}

void SoundManager::SetMusic(bool on) {
    if (musicSource != nullptr) {
        musicSource->SetMute(!on);
    }
}

void SoundManager::SetSound(bool on) {
    if (buttonClickSource != nullptr) {
        buttonClickSource->SetMute(!on);
    }
    // Kept even without a click source, because PlayWinSound goes by this flag.
    soundOn = on;
}

void SoundManager::StartMusic() {
    if (musicShuffled.empty() || musicSource == nullptr) {
        // Silence rather than a crash: the game plays on without music.
        Log("no background music to play");
        return;
    }
    // PlayMusicAfterDelay steps the index without a limit, so the wrap to the first track happens
    // here.
    if (musicClip >= static_cast<int>(musicShuffled.size())) {
        musicClip = 0;
    }
    musicSource->clip = musicShuffled[static_cast<std::size_t>(musicClip)];
    musicSource->Play();
    // The upper bound is exclusive, so the + 1 lets a gap of 29 seconds occur.
    const float gap = static_cast<float>(randomRange(MIN_GAP_SECONDS, MAX_GAP_SECONDS + 1));
    StartCoroutine(PlayMusicAfterDelay(musicSource->ClipLength() + gap));
}

Coroutine SoundManager::PlayMusicAfterDelay(float delay) {
    co_await WaitForSeconds(delay);
    ++musicClip;
    StartMusic();
}

void SoundManager::PlayWinSound() {
    const Game* game = Game::instance;
    const ThemeConfig* theme = game != nullptr ? game->CurrentThemeConfig() : nullptr;
    if (!soundOn || theme == nullptr || theme->winAudio.empty()) {
        return;
    }
    const int pick = randomRange(0, static_cast<int>(theme->winAudio.size()));
    if (const auto clip = WinClip(theme->winAudio[static_cast<std::size_t>(pick)])) {
        AudioSource::PlayClipAtPoint(clip, glm::vec3(0.0f));
    }
}

std::shared_ptr<const AudioClip> SoundManager::WinClip(const std::string& path) {
    auto found = winClips.find(path);
    if (found == winClips.end()) {
        std::shared_ptr<const AudioClip> clip;
        try {
            clip = AudioClip::LoadResource(path);
        } catch (const AssetError& error) {
            LogWarning("win sound: ", error.what());
        }
        // A failed load is stored as null too, so a bad path is tried and logged once, not at
        // every win.
        found = winClips.emplace(path, std::move(clip)).first;
    }
    return found->second;
}

}  // namespace vistaloom
