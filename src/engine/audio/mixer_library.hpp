// The SDL_mixer functions the audio device calls, from the library opened at run time: linked, it
// and the decoders and synthesisers it needs would all load before the game's first frame, which
// plays nothing.
#pragma once

#include <SDL_mixer.h>

namespace vistaloom {

struct MixerLibrary {
    static constexpr const char* FILE_NAME = "libSDL2_mixer-2.0.so.0";

    // The library, opened on the first call (once, from any thread); it stays for the life of the
    // process. Throws SharedLibraryError when the library or one of the functions is missing.
    static const MixerLibrary& Open();

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_LoadMUS_RW) loadMusRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
};

}  // namespace vistaloom
