/*
 * Drives an AudioSource component on a real device with SDL's dummy driver, and on a recording
 * device that notes each play and its volume. The first shows that playback starts, restarts and
 * stops; the second shows the volumes that result from the source's volume, a one-shot's own scale
 * and mute. The device is installed in the global Audio, so each test picks its device before the
 * source plays and the fixture shuts it down afterwards.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/scene/world.hpp"
#include "tests_wav.hpp"

namespace vistaloom {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the device goes away while the source
    // and its world still exist.
    void TearDown() override { Audio::Shutdown(); }

    World world;
    // Declaration order matters: the object needs the world, and the source needs the object.
    GameObject& object = world.CreateGameObject("Music");
    AudioSource& source = object.AddComponent<AudioSource>();
    std::shared_ptr<const AudioClip> track =
        AudioClip::FromBytes("track.wav", MakeToneWav(3.0f, 22050, 2));
    std::shared_ptr<const AudioClip> click =
        AudioClip::FromBytes("click.wav", MakeToneWav(0.5f, 22050, 1));
};

TEST_F(AudioSourceTest, PlaysAGeneratedWavOnTheDummyDriver) {
    UseDummyAudioDriver();
    // A device opened earlier would keep its old driver, so it is dropped after the variable is
    // set.
    Audio::Shutdown();
    ASSERT_FALSE(Audio::Device().IsSilent()) << "SDL_AUDIODRIVER=dummy expected";
    source.clip = track;
    source.loop = true;
    EXPECT_FLOAT_EQ(source.ClipLength(), 3.0f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.PlayOneShot(click);
    source.SetMute(true);
    EXPECT_TRUE(source.IsPlaying());  // muted, not stopped
    source.Play();                    // from the start again
    EXPECT_TRUE(source.IsPlaying());
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesClipAndOneShotsAndOneShotsLayer) {
    auto device = std::make_unique<NullAudioDevice>();
    // Audio takes ownership below; this reference stays usable until TearDown.
    NullAudioDevice& recorder = *device;
    Audio::SetDevice(std::move(device));
    source.clip = track;
    source.SetVolume(0.8f);
    source.Play();
    source.PlayOneShot(click, 0.5f);
    EXPECT_TRUE(source.IsPlaying());  // the one-shot plays on top
    ASSERT_EQ(recorder.Plays().size(), 2u);
    // Source volume times one-shot scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(recorder.Plays()[1].volume, 0.4f);
    source.SetMute(true);
    // The recorder numbers voices from 1 in play order: 1 is the track, 2 the one-shot.
    EXPECT_EQ(recorder.VolumeOf(1), 0.0f);
    EXPECT_EQ(recorder.VolumeOf(2), 0.0f);
    source.PlayOneShot(click);
    // A one-shot started under mute is still played, at volume 0.
    EXPECT_FLOAT_EQ(recorder.Plays().back().volume, 0.0f);
    source.SetMute(false);
    // Unmuting restores each voice's own level, not one common volume.
    EXPECT_FLOAT_EQ(recorder.VolumeOf(1), 0.8f);
    EXPECT_FLOAT_EQ(recorder.VolumeOf(2), 0.4f);

    // A sound at a point plays on its own: the source's mute does not touch it.
    source.SetMute(true);
    const VoiceId win = AudioSource::PlayClipAtPoint(click, {0, 0, 0});
    EXPECT_FLOAT_EQ(recorder.VolumeOf(win), 1.0f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(recorder.IsPlaying(win));
    source.PlayOneShot(nullptr);
    // The four are the track, two clicks and the sound at a point; the null one-shot adds none.
    EXPECT_EQ(recorder.Plays().size(), 4u);
}

}  // namespace
}  // namespace vistaloom
