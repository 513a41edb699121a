// The real audio path: SDL's disk driver writes what the mixer sends the speakers to a file, so
// the test can hear whether the music is on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/tests_wav.hpp"
#include "engine/scene/world.hpp"
#include "services/sound_manager.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

// Bytes of 16-bit stereo output per second at the mixer's rate.
constexpr std::size_t BYTES_PER_SECOND = 44100 * 2 * 2;

// Loudest sample of the output between two byte offsets.
int Peak(const std::vector<std::int16_t>& samples, std::size_t fromByte, std::size_t toByte) {
    int peak = 0;
    for (std::size_t i = fromByte / 2; i < toByte / 2 && i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

class MusicOnDiskAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = ScratchFolder() / "speakers.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        Audio::Shutdown();
    }
    void TearDown() override {
        Audio::Shutdown();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("SDL_DISKAUDIOFILE");
    }

    // Frames for about `seconds` of real time, so the driver writes that much.
    void Play(World& world, float seconds) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(seconds * 1000.0f));
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            world.Frame(0.01f);
        }
    }
    std::size_t Written() const { return std::filesystem::file_size(output); }

    std::filesystem::path output;
};

TEST_F(MusicOnDiskAudioTest, MusicIsAudibleWhenOnAndSilentWhenMuted) {
    ASSERT_FALSE(Audio::Device().IsSilent()) << "SDL's disk audio driver expected";
    World world;
    GameObject& object = world.CreateGameObject("Sound Manager");
    AudioSource& music = object.AddComponent<AudioSource>();
    SoundManager& sound = object.AddComponent<SoundManager>();
    // Long enough to be streamed, as the music tracks are.
    sound.backgroundMusic = {AudioClip::FromBytes("tone.wav", MakeToneWav(20.0f, 22050, 2))};
    sound.musicSource = &music;
    sound.SetMusic(true);

    Play(world, 0.8f);
    const std::size_t mutedAt = Written();
    sound.SetMusic(false);
    Play(world, 0.8f);
    const std::size_t end = Written();
    EXPECT_TRUE(music.IsPlaying()) << "muted, still playing";
    Audio::Shutdown();

    std::ifstream in(output, std::ios::binary);
    std::vector<std::int16_t> samples(std::filesystem::file_size(output) / 2);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * 2));
    ASSERT_GT(mutedAt, BYTES_PER_SECOND / 4) << "the driver wrote while the music was on";
    ASSERT_GT(end, mutedAt + BYTES_PER_SECOND / 4);
    // Heard while on (after the first buffers), nothing once the mute has gone through (a few
    // buffers of latency).
    EXPECT_GT(Peak(samples, BYTES_PER_SECOND / 10, mutedAt), 1000);
    EXPECT_EQ(Peak(samples, mutedAt + BYTES_PER_SECOND / 5, end), 0);
}

}  // namespace
}  // namespace vistaloom
