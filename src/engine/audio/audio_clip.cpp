/*
 * Turns the bytes of a sound file into a clip without decoding it for playback. The two loaders
 * reduce to FromBytes, which picks WAV or OGG from the leading bytes, not from the file extension.
 * It reads rate, channels and length from the headers, then keeps the encoded bytes. A clip is
 * returned only once complete; a failure throws AssetError.
 */
#include "engine/audio/audio_clip.hpp"

#include <cstring>

#include "engine/assets/resources.hpp"
#include "engine/audio/wav_format.hpp"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#if !defined(__clang__)
// GCC only: clang has no such warning and would report the unknown name.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#endif
#include <stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
// stb_vorbis leaves one-letter macros behind.
#undef L
#undef C
#undef R

namespace vistaloom {

namespace {

// The size test comes first, so a file shorter than the tag gives false instead of a read past the
// end.
bool StartsWith(const std::vector<std::uint8_t>& bytes, size_t at, const char* tag) {
    const size_t length = std::strlen(tag);
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, tag, length) == 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    return FromBytes(path.string(), Resources::ReadBytes(path));
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& relativePath) {
    return LoadFile(Resources::Resolve(relativePath));
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string clipName,
                                                std::vector<std::uint8_t> data) {
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::move(clipName);
    // Bytes 4 to 7 hold the RIFF size, so they are skipped between the two tags.
    if (StartsWith(data, 0, "RIFF") && StartsWith(data, 8, "WAVE")) {
        std::string error;
        const std::optional<WavFormat> wav = ReadWavFormat(data, error);
        if (!wav) {
            // ReadWavFormat words its reason to follow "it", as in "it has no data chunk".
            throw AssetError(clip->name, "", "is not a readable WAV file: it " + error);
        }
        clip->format = EAudioFormat::Wav;
        clip->sampleRate = wav->sampleRate;
        clip->channels = wav->channels;
        clip->length = wav->seconds;
    } else if (StartsWith(data, 0, "OggS")) {
        int error = 0;
        stb_vorbis* vorbis =
            stb_vorbis_open_memory(data.data(), static_cast<int>(data.size()), &error, nullptr);
        if (vorbis == nullptr) {
            throw AssetError(clip->name, "", "is not a readable OGG Vorbis file");
        }
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
        clip->format = EAudioFormat::Ogg;
        clip->sampleRate = static_cast<int>(info.sample_rate);
        clip->channels = info.channels;
        // The length must be asked for before the decoder is closed; nothing of the decoder
        // outlives this branch.
        clip->length = stb_vorbis_stream_length_in_seconds(vorbis);
        stb_vorbis_close(vorbis);
    } else {
        throw AssetError(clip->name, "", "is neither a WAV nor an OGG sound");
    }
    // Moved last, because both readers above work on `data`.
    clip->bytes = std::move(data);
    return clip;
}

}  // namespace vistaloom
