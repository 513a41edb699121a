/*
 * Checks loading of WAV and OGG clips, then playing them through two kinds of device. The clip
 * tests build a clip from bytes or a file and read back its format, length and whether it is
 * streamed; data that can't be read must raise AssetError. The device tests play such clips and
 * follow them by voice id, where 0 means that nothing was started. The audio device is shared by
 * the whole process and depends on SDL_AUDIODRIVER, so these tests set the variable and shut Audio
 * down before they open a device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/mixer_audio_device.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "tests_wav.hpp"

namespace vistaloom {
namespace {

// 0.75 s at 22050 Hz is 16537.5 frames, which the generator cuts to 16537, or 0.74998 s. The
// tolerance of 1e-4 covers that lost half frame.
TEST(AudioClipTest, ReadsLengthAndFormatOfAGeneratedWav) {
    const auto clip = AudioClip::FromBytes("tone.wav", MakeToneWav(0.75f, 22050, 2));
    EXPECT_EQ(clip->Format(), EAudioFormat::Wav);
    EXPECT_NEAR(clip->Length(), 0.75f, 1e-4f);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_FALSE(clip->IsStreamed());
}

// Taken from this source file's own path, so the sound files are looked up beside the test.
const std::filesystem::path DATA = std::filesystem::path(__FILE__).parent_path() / "data";

TEST(AudioClipTest, ReadsOggFilesAndStreamsLongOnes) {
    const auto click = AudioClip::LoadFile(DATA / "tone.ogg");
    EXPECT_EQ(click->Format(), EAudioFormat::Ogg);
    EXPECT_NEAR(click->Length(), 0.5f, 0.01f);
    EXPECT_EQ(click->SampleRate(), 22050);
    EXPECT_EQ(click->Channels(), 1);
    EXPECT_FALSE(click->IsStreamed());
    // Same format as the click but 16 s instead of 0.5 s, so length alone makes the difference
    // between a loaded and a streamed clip here.
    const auto music = AudioClip::LoadFile(DATA / "long_tone.ogg");
    EXPECT_NEAR(music->Length(), 16.0f, 0.01f);
    EXPECT_TRUE(music->IsStreamed());
}

TEST(AudioClipTest, RejectsFilesThatAreNotSounds) {
    EXPECT_THROW(AudioClip::FromBytes("notes.txt", {'h', 'e', 'l', 'l', 'o'}), AssetError);
    std::vector<std::uint8_t> broken = MakeToneWav(0.1f, 22050, 1);
    // A generated header takes 44 bytes; byte 30 falls inside the format chunk.
    broken.resize(30);  // header cut off before the data
    EXPECT_THROW(AudioClip::FromBytes("cut.wav", broken), AssetError);
    EXPECT_THROW(AudioClip::FromBytes("fake.ogg", {'O', 'g', 'g', 'S', 0, 0, 0}), AssetError);
    EXPECT_THROW(AudioClip::LoadFile("/no/such/click.wav"), AssetError);
}

TEST(MixerAudioDeviceTest, PlaysAndStopsOnTheDummyDriver) {
    UseDummyAudioDriver();
    Audio::Shutdown();
    std::string error;
    auto device = MixerAudioDevice::Open(error);
    ASSERT_NE(device, nullptr) << error;
    const std::shared_ptr<const AudioClip> clip =
        AudioClip::FromBytes("tone.wav", MakeToneWav(2.0f, 44100, 1));
    const VoiceId looping = device->Play(clip, true, 1.0f);
    // Two seconds of sound leave time for the checks below to find this voice still playing though
    // it doesn't loop.
    const VoiceId once = device->Play(clip, false, 0.5f);
    ASSERT_NE(looping, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_NE(looping, once);
    EXPECT_TRUE(device->IsPlaying(looping));
    EXPECT_TRUE(device->IsPlaying(once));
    device->SetVolume(looping, 0.0f);
    EXPECT_TRUE(device->IsPlaying(looping));  // muted, still running
    device->Stop(looping);
    EXPECT_FALSE(device->IsPlaying(looping));
    EXPECT_TRUE(device->IsPlaying(once));
    // A null clip is refused with voice 0 instead of failing.
    EXPECT_EQ(device->Play(nullptr, false, 1.0f), 0u);

    // OGG: a short clip on a channel, a long one on the music stream, both at once.
    const std::shared_ptr<const AudioClip> click = AudioClip::LoadFile(DATA / "tone.ogg");
    const std::shared_ptr<const AudioClip> music = AudioClip::LoadFile(DATA / "long_tone.ogg");
    const VoiceId clickVoice = device->Play(click, false, 1.0f);
    const VoiceId musicVoice = device->Play(music, true, 0.5f);
    ASSERT_NE(clickVoice, 0u);
    ASSERT_NE(musicVoice, 0u);
    EXPECT_TRUE(device->IsPlaying(clickVoice));
    EXPECT_TRUE(device->IsPlaying(musicVoice));
    // Stopping the music voice must leave the voice on a channel alone.
    device->Stop(musicVoice);
    EXPECT_FALSE(device->IsPlaying(musicVoice));
    EXPECT_TRUE(device->IsPlaying(clickVoice));
}

TEST(AudioTest, MissingDeviceFallsBackToSilence) {
    Audio::Shutdown();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, because setenv may invalidate the text that getenv returned. Afterwards the old
    // pointer is only compared with null.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioDevice& device = Audio::Device();
    EXPECT_TRUE(device.IsSilent());
    const auto clip = AudioClip::FromBytes("tone.wav", MakeToneWav(0.2f, 22050, 1));
    // The silent device still hands out real voice ids, so callers need no special case for it.
    EXPECT_NE(device.Play(clip, false, 1.0f), 0u);
    // Drops the silent device so that later tests in this process don't inherit it.
    Audio::Shutdown();
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
}  // namespace vistaloom
