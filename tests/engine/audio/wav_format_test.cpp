/*
 * Checks that ReadWavFormat finds rate, channel count and length in generated WAV bytes, even with
 * a foreign chunk in the way, and that damaged input gives no result but an error text.
 */
#include "engine/audio/wav_format.hpp"

#include <gtest/gtest.h>

#include "tests_wav.hpp"

namespace vistaloom {
namespace {

// A tone with an odd-sized chunk of other data between the header and the format.
std::vector<std::uint8_t> WithListChunkFirst(std::vector<std::uint8_t> wav) {
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is just after RIFF, the size and WAVE. The chunk holds 3 bytes plus one pad byte;
    // a reader that skipped only 3 would look for the next chunk one byte early.
    wav.insert(wav.begin() + 12, list.begin(), list.end());
    return wav;
}

TEST(WavFormat, ReadsRateChannelsAndLengthPastOtherChunks) {
    std::string error;
    const auto format = ReadWavFormat(WithListChunkFirst(MakeToneWav(0.5f, 22050, 2)), error);
    ASSERT_TRUE(format) << error;
    EXPECT_EQ(format->sampleRate, 22050);
    EXPECT_EQ(format->channels, 2);
    EXPECT_NEAR(format->seconds, 0.5f, 1e-4f);
}

TEST(WavFormat, RefusesFilesMissingWhatItNeeds) {
    const std::vector<std::uint8_t> tone = MakeToneWav(0.1f, 8000, 1);
    // Cut points in the 44-byte header: 36 ends right before the data chunk, and 24 leaves 4 of
    // the 16 format bytes. cutData keeps its header, which promises 10 bytes more than there are.
    std::vector<std::uint8_t> noData(tone.begin(), tone.begin() + 36);
    std::vector<std::uint8_t> cutData(tone.begin(), tone.end() - 10);
    std::vector<std::uint8_t> cutFormat(tone.begin(), tone.begin() + 24);
    std::vector<std::uint8_t> notWave = tone;
    notWave[8] = 'X';
    for (const auto& bytes : {noData, cutData, cutFormat, notWave}) {
        // Fresh for each case, so an earlier message can't satisfy the check.
        std::string error;
        EXPECT_FALSE(ReadWavFormat(bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace vistaloom
