/*
 * Walks the chunks of a WAV file until it reaches the sound data. The format chunk supplies rate,
 * channels and block size, and the data chunk's size then gives the length. The samples themselves
 * are not read.
 */
#include "engine/audio/wav_format.hpp"

#include <cstring>

namespace vistaloom {
namespace {

// Little-endian: 44 AC 00 00 gives 0xAC44, or 44100. Callers must have checked that four bytes are
// there. Widening before the shift keeps a high top byte out of the sign bit of an int.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool IsTag(const std::vector<std::uint8_t>& bytes, size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

std::optional<WavFormat> ReadWavFormat(const std::vector<std::uint8_t>& bytes, std::string& error) {
    constexpr size_t CHUNK_HEADER = 8;
    constexpr size_t FMT_BYTES = 16;
    if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE")) {
        error = "has no RIFF/WAVE header";
        return std::nullopt;
    }
    std::optional<WavFormat> format;
    std::uint16_t blockAlign = 0;
    // Chunks follow one another, each padded to an even length.
    for (size_t at = 12; at + CHUNK_HEADER <= bytes.size();) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const size_t body = at + CHUNK_HEADER;
        if (IsTag(bytes, at, "fmt ")) {
            // A longer format chunk is accepted; its extra bytes are skipped by the step at the
            // loop's end.
            if (size < FMT_BYTES || body + FMT_BYTES > bytes.size()) {
                error = "has a cut-off format chunk";
                return std::nullopt;
            }
            format = WavFormat{static_cast<int>(Read32(bytes, body + 4)),
                               static_cast<int>(Read16(bytes, body + 2)), 0.0f};
            blockAlign = Read16(bytes, body + 12);
        } else if (IsTag(bytes, at, "data")) {
            // Also prevents a division by zero below. A rate too large for int turns negative and
            // is refused here too.
            if (!format || format->sampleRate <= 0 || blockAlign == 0) {
                error = "has sound data without a usable format before it";
                return std::nullopt;
            }
            if (body + size > bytes.size()) {
                error = "has a cut-off data chunk";
                return std::nullopt;
            }
            // Whole sample frames over the rate: 176400 bytes in blocks of 4 are 44100 frames, or
            // 1 second at 44100 Hz.
            format->seconds =
                static_cast<float>(size / blockAlign) / static_cast<float>(format->sampleRate);
            return format;
        }
        // A 5-byte chunk advances by 6, past its padding byte.
        at = body + size + (size & 1u);
    }
    error = "has no data chunk";
    return std::nullopt;
}

}  // namespace vistaloom
