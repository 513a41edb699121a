/*
 * Fills a table of SDL_mixer function pointers by name from the library opened at run time. Open
 * builds the table once and hands every caller the same one.
 */
#include "engine/audio/mixer_library.hpp"

#include "engine/core/shared_library.hpp"

namespace vistaloom {

namespace {

// Each pointer takes its type from the SDL_mixer header, but the name is plain text that the
// compiler cannot check against it.
MixerLibrary Bind(const SharedLibrary& library) {
    MixerLibrary mix;
    library.Bind(mix.init, "Mix_Init");
    library.Bind(mix.quit, "Mix_Quit");
    library.Bind(mix.openAudio, "Mix_OpenAudio");
    library.Bind(mix.closeAudio, "Mix_CloseAudio");
    library.Bind(mix.allocateChannels, "Mix_AllocateChannels");
    library.Bind(mix.loadWavRw, "Mix_LoadWAV_RW");
    library.Bind(mix.loadMusRw, "Mix_LoadMUS_RW");
    library.Bind(mix.freeChunk, "Mix_FreeChunk");
    library.Bind(mix.freeMusic, "Mix_FreeMusic");
    library.Bind(mix.groupAvailable, "Mix_GroupAvailable");
    library.Bind(mix.volume, "Mix_Volume");
    library.Bind(mix.playChannel, "Mix_PlayChannel");
    library.Bind(mix.haltChannel, "Mix_HaltChannel");
    library.Bind(mix.playing, "Mix_Playing");
    library.Bind(mix.volumeMusic, "Mix_VolumeMusic");
    library.Bind(mix.playMusic, "Mix_PlayMusic");
    library.Bind(mix.haltMusic, "Mix_HaltMusic");
    library.Bind(mix.playingMusic, "Mix_PlayingMusic");
    return mix;
}

}  // namespace

// The static's initialisation is thread-safe: if a preparing thread and the device opening arrive
// together, one binds and the other waits for the finished table.
const MixerLibrary& MixerLibrary::Open() {
    // A failed open throws out of the initialiser, so the next call tries again.
    static const MixerLibrary mix = Bind(SharedLibrary(FILE_NAME));
    return mix;
}

}  // namespace vistaloom
