// A sound loaded from a WAV or OGG file: the encoded bytes, kept for the audio device to decode,
// and what is known without a device (length, sample rate, channels).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vistaloom {

enum class EAudioFormat { Wav, Ogg };

class AudioClip {
public:
    // Clips longer than this (seconds) are streamed while playing instead of decoded whole.
    static constexpr float STREAM_AFTER_SECONDS = 15.0f;

    // Loads a .wav or .ogg file; throws AssetError naming the file when it is missing or is not a
    // sound.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path);
    // Loads a sound from the resource folder, as "Sounds/click.wav".
    static std::shared_ptr<AudioClip> LoadResource(const std::string& relativePath);
    // Takes the bytes of a sound file; throws AssetError naming `name` when they are not one.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes);

    // The file name (or the name given to FromBytes), for messages.
    const std::string& Name() const { return name; }
    // The container the bytes hold.
    EAudioFormat Format() const { return format; }
    // Duration, seconds.
    float Length() const { return length; }
    // Samples per second per channel, Hz.
    int SampleRate() const { return sampleRate; }
    // 1 for mono, 2 for stereo.
    int Channels() const { return channels; }
    // True for long sounds (music) that the device streams.
    bool IsStreamed() const { return length > STREAM_AFTER_SECONDS; }
    // The encoded file as loaded, for the device to decode.
    const std::vector<std::uint8_t>& Bytes() const { return bytes; }

private:
    AudioClip() = default;

    std::string name;
    EAudioFormat format = EAudioFormat::Wav;
    float length = 0.0f;
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::uint8_t> bytes;
};

}  // namespace vistaloom
