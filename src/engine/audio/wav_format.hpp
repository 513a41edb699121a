// Reads what a RIFF/WAVE file holds (rate, channels, length) from its chunks, so a clip knows its
// length on every platform without decoding the samples.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vistaloom {

struct WavFormat {
    int sampleRate = 0;
    int channels = 0;
    float seconds = 0.0f;
};

// The format of a PCM WAV file; empty, with the reason in `error`, when a chunk it needs is
// missing, cut short or describes no sound.
std::optional<WavFormat> ReadWavFormat(const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace vistaloom
