/*
 * Runs a SoundManager against a recording audio device and checks which clips start, when and how
 * loud. Build launches a game with one theme and adds the manager; the test moves time on with
 * Seconds and compares Played. Random numbers come from draws, which makes shuffle and gaps
 * predictable and fails the test on a draw too many. Where there is music, draws has to be filled
 * before the first Seconds, as the first frame already uses it.
 */
#include "services/sound_manager.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/audio/tests_wav.hpp"
#include "game/game_fixture.hpp"

namespace vistaloom::testing {
namespace {

std::shared_ptr<const AudioClip> Track(const char* name, float seconds) {
    return AudioClip::FromBytes(name, MakeToneWav(seconds, 8000, 1));
}

// A sound manager over the recording audio device, its random draws scripted.
class SoundManagerTest : public GameFixture {
protected:
    // Each launch gets a fresh recording device: the end of a world closes the sound output.
    void InstallServices() override {
        GameFixture::InstallServices();
        auto device = std::make_unique<NullAudioDevice>();
        // Ownership moves to Audio below, so recorder is only borrowed and good until that device
        // is replaced or shut down.
        recorder = device.get();
        Audio::SetDevice(std::move(device));
    }
    void TearDown() override {
        GameFixture::TearDown();
        Audio::Shutdown();
    }

    // Launches the game on one theme with `winClips`, then adds the manager (active next frame).
    void Build(std::vector<std::shared_ptr<const AudioClip>> music,
               std::vector<std::string> winClips = {}) {
        Catalogue({{"Sea Life", 0, 1}});
        // The clips are moved into sorted and copied from there into themes, so both entries name
        // the same clips.
        themes[0].winAudio = sorted[0].winAudio = std::move(winClips);
        AcceptTerms();
        Launch();
        GameObject& object = world->CreateGameObject("Sound Manager");
        musicSource = &object.AddComponent<AudioSource>();
        clickSource = &world->CreateGameObject("Clicks").AddComponent<AudioSource>();
        sound = &object.AddComponent<SoundManager>();
        sound->backgroundMusic = std::move(music);
        sound->musicSource = musicSource;
        sound->buttonClickSource = clickSource;
        sound->randomRange = [this](int min, int maxExclusive) {
            EXPECT_FALSE(draws.empty()) << "an unscripted draw";
            // With the script used up, min lets the run go on after the failure is noted; front()
            // on an empty deque is undefined.
            const int value = draws.empty() ? min : draws.front();
            if (!draws.empty()) {
                draws.pop_front();
            }
            EXPECT_GE(value, min);
            EXPECT_LT(value, maxExclusive);
            return value;
        };
    }

    // Advances game time by `seconds` in steps of 0.5 s.
    void Seconds(float seconds) {
        // The 1e-3 keeps float rounding from adding a frame: 1.0 gives two frames, 0.5 gives one.
        for (float t = 0.0f; t < seconds - 1e-3f; t += 0.5f) {
            world->Frame(0.5f);
        }
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& play : recorder->Plays()) {
            names.push_back(play.clip);
        }
        return names;
    }

    NullAudioDevice* recorder = nullptr;
    AudioSource* musicSource = nullptr;
    AudioSource* clickSource = nullptr;
    SoundManager* sound = nullptr;
    std::deque<int> draws;
};

TEST_F(SoundManagerTest, TheShuffledPlaylistRepeatsWithAGapAfterEachTrack) {
    Build({Track("A", 3.0f), Track("B", 4.0f), Track("C", 5.0f)});
    // Shuffle: swap 0 with 1 (B A C), then 1 with 2 (B C A); then one gap per track started.
    draws = {1, 2, 20, 25, 29, 21};
    Seconds(0.5f);
    EXPECT_EQ(Played(), std::vector<std::string>{"B"});
    Seconds(23.0f);  // B's 4 s + 20 s not yet over
    EXPECT_EQ(Played().size(), 1u);
    Seconds(1.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"B", "C"}));
    Seconds(30.0f);  // C's 5 s + 25 s
    EXPECT_EQ(Played(), (std::vector<std::string>{"B", "C", "A"}));
    Seconds(32.0f);  // A's 3 s + 29 s, then the playlist starts over
    EXPECT_EQ(Played(), (std::vector<std::string>{"B", "C", "A", "B"}));
    // The position in the shuffled list, not in the one passed to Build, where B is 1.
    EXPECT_EQ(sound->MusicClip(), 0);
    // All six draws are used, two for the shuffle and four for gaps, so starting over does not
    // shuffle again.
    EXPECT_TRUE(draws.empty());
}

TEST_F(SoundManagerTest, OneTrackRepeatsAndAnEmptyPlaylistIsSilence) {
    Build({Track("Only", 2.0f)});
    // One track needs no shuffle draw. The repeat is due after 2 s + 22 s = 24 s, and 28 is the
    // gap after it.
    draws = {22, 28};
    Seconds(0.5f);
    Seconds(24.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Only", "Only"}));

    Build({});
    const std::size_t before = recorder->Plays().size();
    // The script is used up, so an empty playlist that still drew a number would fail here.
    Seconds(60.0f);
    EXPECT_EQ(recorder->Plays().size(), before);
}

TEST_F(SoundManagerTest, TheMusicSwitchOnlyMutesAndTheNextTrackKeepsItsTime) {
    Build({Track("A", 3.0f), Track("B", 3.0f)});
    // 0 swaps the first track with itself, so the order stays A, B, and B is due after 3 s + 20 s.
    draws = {0, 20, 20};
    sound->SetMusic(false);
    Seconds(0.5f);
    ASSERT_EQ(Played(), std::vector<std::string>{"A"});
    EXPECT_TRUE(musicSource->IsPlaying()) << "playing, unheard";
    EXPECT_FLOAT_EQ(recorder->Plays()[0].volume, 0.0f);
    Seconds(23.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"A", "B"})) << "on schedule while muted";
    sound->SetMusic(true);
    EXPECT_FLOAT_EQ(recorder->VolumeOf(2), 1.0f) << "heard again where it has got to";
    EXPECT_EQ(Played().size(), 2u) << "not started again";
}

TEST_F(SoundManagerTest, AWinPlaysOneOfTheThemesClipsOnlyWithSoundOn) {
    for (const char* name : {"win_a.wav", "win_b.wav"}) {
        const auto bytes = MakeToneWav(0.5f, 8000, 1);
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    Build({}, {"win_a.wav", "win_b.wav"});
    Seconds(0.5f);
    sound->SetSound(false);
    // With sound off not even a clip is drawn, or the empty script would report it.
    sound->PlayWinSound();
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(clickSource->Mute());

    sound->SetSound(true);
    EXPECT_FALSE(clickSource->Mute());
    // The draw is an index into the theme's clips; the bare file name is then found in folder.
    draws = {1};
    sound->PlayWinSound();
    EXPECT_EQ(Played(), std::vector<std::string>{(folder / "win_b.wav").string()});
    // Its own source: a muted click source does not silence it.
    clickSource->SetMute(true);
    draws = {0};
    sound->PlayWinSound();
    EXPECT_EQ(Played().back(), (folder / "win_a.wav").string());
    EXPECT_FLOAT_EQ(recorder->Plays().back().volume, 1.0f);
}

}  // namespace
}  // namespace vistaloom::testing
