/*
 * Maps voice ids onto SDL_mixer's channels and its single music stream. Play loads a clip through
 * a cache, then starts it on the stream or on a free channel and notes the voice there. Stop,
 * SetVolume and IsPlaying find the voice again by searching those notes. Ids are not reused when a
 * sound ends, so a finished voice whose place was taken matches nothing.
 */
#include "engine/audio/mixer_audio_device.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/mixer_library.hpp"
#include "engine/core/log.hpp"
#include "engine/core/shared_library.hpp"

namespace vistaloom {

namespace {

constexpr int CHANNELS = 32;

// Converts 0..1 to the mixer's 0..128, rounding to nearest: 0.7 gives 89.6 + 0.5, cut to 90. The
// clamp also keeps out negative values, which the mixer takes as a query instead of a new volume.
int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

// Acquires the library, SDL's audio subsystem, the decoders and the output in that order. Each
// failure releases what was acquired before it, except the library, which stays loaded.
std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    const MixerLibrary* mix = nullptr;
    try {
        mix = &MixerLibrary::Open();
    } catch (const SharedLibraryError& failure) {
        error = failure.what();
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    mix->init(MIX_INIT_OGG);
    if (mix->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the clean-up calls, which could replace it.
        error = Mix_GetError();
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice(*mix));
    // Sized by the number of channels the mixer reports, so each index is a valid channel; 0 marks
    // one that has played nothing.
    device->channelVoices.assign(static_cast<size_t>(mix->allocateChannels(CHANNELS)), 0);
    return device;
}

// Playback halts before the sounds are freed, and they are freed before the mixer closes. The
// clips in `loaded` are released only after this body, so their bytes outlast the streams reading
// them.
MixerAudioDevice::~MixerAudioDevice() {
    mix->haltChannel(-1);
    mix->haltMusic();
    for (auto& [clip, entry] : loaded) {
        if (entry.chunk != nullptr) {
            mix->freeChunk(entry.chunk);
        }
        if (entry.music != nullptr) {
            mix->freeMusic(entry.music);
        }
    }
    mix->closeAudio();
    mix->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Decodes or opens a clip once and caches the result until the device closes. The entry shares
// ownership of the clip, so its address, the cache key, cannot pass to another clip meanwhile.
// Failures are not cached: the next Play tries again and logs again.
const MixerAudioDevice::Loaded* MixerAudioDevice::Load(
    const std::shared_ptr<const AudioClip>& clip) {
    const auto found = loaded.find(clip.get());
    if (found != loaded.end()) {
        return &found->second;
    }
    Loaded entry;
    entry.clip = clip;
    const auto& bytes = clip->Bytes();
    // This wraps the clip's bytes without copying them. The 1 passed to either loader below makes
    // the mixer close the wrapper, even when loading fails.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (clip->IsStreamed()) {
        entry.music = mix->loadMusRw(source, 1);
    } else {
        entry.chunk = mix->loadWavRw(source, 1);
    }
    if (entry.chunk == nullptr && entry.music == nullptr) {
        LogWarning("audio: cannot decode ", clip->Name(), ": ", Mix_GetError());
        return nullptr;
    }
    // The pointer stays valid as the map grows, since unordered_map does not move its elements.
    return &loaded.emplace(clip.get(), std::move(entry)).first->second;
}

VoiceId MixerAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                               float volume) {
    if (!clip) {
        return 0;
    }
    const Loaded* entry = Load(clip);
    if (entry == nullptr) {
        return 0;
    }
    const VoiceId voice = nextVoice++;
    if (entry->music != nullptr) {
        // One music stream: a new long clip takes over from the previous one.
        mix->volumeMusic(MixerVolume(volume));
        // The two play calls count differently: music takes 1 to play once, while a channel takes
        // 0 extra repeats. In both, -1 loops forever.
        if (mix->playMusic(entry->music, loop ? -1 : 1) != 0) {
            LogWarning("audio: cannot play ", clip->Name(), ": ", Mix_GetError());
            return 0;
        }
        // The previous music voice no longer matches from here on, so it reports as not playing.
        musicVoice = voice;
        return voice;
    }
    // The volume is set before the sound starts: set after, the mixer thread could play the
    // first moments of a muted sound at the volume the channel's last sound had.
    const int channel = mix->groupAvailable(-1);
    if (channel < 0 || channel >= static_cast<int>(channelVoices.size())) {
        // Every channel busy: the sound is dropped, as a phone mixer would.
        return 0;
    }
    mix->volume(channel, MixerVolume(volume));
    if (mix->playChannel(channel, entry->chunk, loop ? -1 : 0) < 0) {
        LogWarning("audio: cannot play ", clip->Name(), ": ", Mix_GetError());
        return 0;
    }
    // Overwrites the id of the sound that last used this channel.
    channelVoices[static_cast<size_t>(channel)] = voice;
    return voice;
}

void MixerAudioDevice::Stop(VoiceId voice) {
    if (voice == 0) {
        return;
    }
    if (voice == musicVoice) {
        mix->haltMusic();
        musicVoice = 0;
        return;
    }
    for (size_t channel = 0; channel < channelVoices.size(); ++channel) {
        if (channelVoices[channel] == voice) {
            mix->haltChannel(static_cast<int>(channel));
            channelVoices[channel] = 0;
        }
    }
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (voice == 0) {
        return;
    }
    if (voice == musicVoice) {
        mix->volumeMusic(MixerVolume(volume));
        return;
    }
    for (size_t channel = 0; channel < channelVoices.size(); ++channel) {
        if (channelVoices[channel] == voice) {
            mix->volume(static_cast<int>(channel), MixerVolume(volume));
        }
    }
}

// Nothing clears an id when its sound ends by itself, so a match is not enough and the mixer is
// asked as well.
bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
    if (voice == 0) {
        return false;
    }
    if (voice == musicVoice) {
        return mix->playingMusic() != 0;
    }
    for (size_t channel = 0; channel < channelVoices.size(); ++channel) {
        if (channelVoices[channel] == voice) {
            return mix->playing(static_cast<int>(channel)) != 0;
        }
    }
    return false;
}

}  // namespace vistaloom
