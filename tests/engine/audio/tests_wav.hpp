// Builds small PCM WAV files in memory for audio tests, and points SDL at its dummy driver.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vistaloom {

// Headless runs play on SDL's dummy driver unless the caller chose another one.
inline void UseDummyAudioDriver() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A 16-bit sine tone of `seconds` at 440 Hz.
inline std::vector<std::uint8_t> MakeToneWav(float seconds, int rate, int channels) {
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<std::uint8_t> out;
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&out](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<std::uint32_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * channels * 2));
    put16(static_cast<std::uint32_t>(channels * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(rate);
        const auto sample = static_cast<std::int16_t>(8000.0f * std::sin(6.2831853f * 440.0f * t));
        for (int c = 0; c < channels; ++c) {
            put16(static_cast<std::uint16_t>(sample));
        }
    }
    return out;
}

}  // namespace vistaloom
