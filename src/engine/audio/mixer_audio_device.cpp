#include "engine/audio/mixer_audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace vistaloom {

namespace {

constexpr int CHANNELS = 32;

int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    device->channelVoices.assign(static_cast<size_t>(Mix_AllocateChannels(CHANNELS)), 0);
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, entry] : loaded) {
        if (entry.chunk != nullptr) {
            Mix_FreeChunk(entry.chunk);
        }
        if (entry.music != nullptr) {
            Mix_FreeMusic(entry.music);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const MixerAudioDevice::Loaded* MixerAudioDevice::Load(
    const std::shared_ptr<const AudioClip>& clip) {
    const auto found = loaded.find(clip.get());
    if (found != loaded.end()) {
        return &found->second;
    }
    Loaded entry;
    entry.clip = clip;
    const auto& bytes = clip->Bytes();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (clip->IsStreamed()) {
        entry.music = Mix_LoadMUS_RW(source, 1);
    } else {
        entry.chunk = Mix_LoadWAV_RW(source, 1);
    }
    if (entry.chunk == nullptr && entry.music == nullptr) {
        LogWarning("audio: cannot decode ", clip->Name(), ": ", Mix_GetError());
        return nullptr;
    }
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
        Mix_VolumeMusic(MixerVolume(volume));
        if (Mix_PlayMusic(entry->music, loop ? -1 : 1) != 0) {
            LogWarning("audio: cannot play ", clip->Name(), ": ", Mix_GetError());
            return 0;
        }
        musicVoice = voice;
        return voice;
    }
    // The volume is set before the sound starts: set after, the mixer thread could play the
    // first moments of a muted sound at the volume the channel's last sound had.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= static_cast<int>(channelVoices.size())) {
        // Every channel busy: the sound is dropped, as a phone mixer would.
        return 0;
    }
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, entry->chunk, loop ? -1 : 0) < 0) {
        LogWarning("audio: cannot play ", clip->Name(), ": ", Mix_GetError());
        return 0;
    }
    channelVoices[static_cast<size_t>(channel)] = voice;
    return voice;
}

void MixerAudioDevice::Stop(VoiceId voice) {
    if (voice == 0) {
        return;
    }
    if (voice == musicVoice) {
        Mix_HaltMusic();
        musicVoice = 0;
        return;
    }
    for (size_t channel = 0; channel < channelVoices.size(); ++channel) {
        if (channelVoices[channel] == voice) {
            Mix_HaltChannel(static_cast<int>(channel));
            channelVoices[channel] = 0;
        }
    }
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (voice == 0) {
        return;
    }
    if (voice == musicVoice) {
        Mix_VolumeMusic(MixerVolume(volume));
        return;
    }
    for (size_t channel = 0; channel < channelVoices.size(); ++channel) {
        if (channelVoices[channel] == voice) {
            Mix_Volume(static_cast<int>(channel), MixerVolume(volume));
        }
    }
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
    if (voice == 0) {
        return false;
    }
    if (voice == musicVoice) {
        return Mix_PlayingMusic() != 0;
    }
    for (size_t channel = 0; channel < channelVoices.size(); ++channel) {
        if (channelVoices[channel] == voice) {
            return Mix_Playing(static_cast<int>(channel)) != 0;
        }
    }
    return false;
}

}  // namespace vistaloom
