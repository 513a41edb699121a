// The record on the real device store: a relaunch finds the progress, and a process killed at any
// moment of a write-through loses no write it had finished.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite_preferences.hpp"
#include "progress/player_data.hpp"
#include "progress/preference_codec.hpp"
#include "progress/resume_point.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

// The first theme is large, so the rising level numbers of the kill test have pictures behind
// them. The second opens after three finished pictures, one more than the relaunch test finishes
// in its first run.
std::vector<ThemeConfig> Themes() {
    std::vector<ThemeConfig> themes(2);
    themes[0].themeName = "First Steps";
    themes[0].pictures.resize(100000);
    themes[1].themeName = "Later";
    themes[1].themeUnlockType = EThemeUnlockType::Completion;
    themes[1].unlockCount = 3;
    return themes;
}

// Tells whether the folder holds a file with ".unreadable-" in its name. An empty folder gives
// false; a missing one throws from the iterator.
bool MovedAsideFiles(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(PlayerDataPersistenceTest, LessonProgressSurvivesARelaunch) {
    const auto folder = ScratchFolder();
    const auto themes = Themes();
    {
        // This block is the first run. Its store is destroyed at the closing brace, so the second
        // store on the folder can get its values only from disk.
        SqlitePreferences store(folder);
        PlayerData data(store, themes, 1);
        data.Init();
        ResumePoint point(store);
        point.Load(themes);
        for (int lesson = 0; lesson < 2; ++lesson) {
            data.CountPlayedLevel();
            data.AddFinishedLevel("First Steps", lesson, 12.0f, 0, 0);
            point.StoreAfterWin(0, lesson);
        }
        data.TermsAccepted();
        data.playerSettings.musicOn = false;
        data.playerSettings.Save();
    }
    SqlitePreferences store(folder);
    PlayerData data(store, themes, 1);
    data.Init();
    ResumePoint point(store);
    point.Load(themes);

    EXPECT_EQ(data.finishedCount, 2);
    EXPECT_EQ(data.themesToLevels.at("First Steps"), (std::vector<int>{0, 1}));
    EXPECT_EQ(data.unlockedThemes, std::vector<std::string>{"First Steps"});
    EXPECT_EQ(data.termsAccepted, 1);
    EXPECT_EQ(data.playerStats.levelsPlayedCount, 2);
    // Both finishes took 12 seconds, so the average is 12 whatever the weights.
    EXPECT_FLOAT_EQ(data.playerStats.averageTimeToFinishLevel, 12.0f);
    EXPECT_TRUE(data.playerSettings.soundOn);
    EXPECT_FALSE(data.playerSettings.musicOn);
    EXPECT_EQ(point.PictureId(), 1);

    // The third lesson opens the completion theme on the next start.
    data.AddFinishedLevel("First Steps", 2, 12.0f, 0, 0);
    // The store now lists three finished pictures, which meets the second theme's count of 3 when
    // Init checks it.
    PlayerData third(store, themes, 1);
    third.Init();
    EXPECT_EQ(third.unlockedThemes, (std::vector<std::string>{"First Steps", "Later"}));
}

// The child finishes pictures one after another on the store and reports each finished call
// through the pipe; it never returns.
[[noreturn]] void FinishPicturesUntilKilled(const std::filesystem::path& folder, int ackPipe) {
    const auto themes = Themes();
    SqlitePreferences store(folder);
    PlayerData data(store, themes, 1);
    data.Init();
    // Starts at the stored count, so numbering goes on without a gap after a kill: with pictures 0
    // to 6 stored, the next is 7.
    for (int level = data.finishedCount;; ++level) {
        data.CountPlayedLevel();
        data.AddFinishedLevel("First Steps", level, 5.0f, 0, 0);
        if (level % 4 == 3) {
            data.AddUnlockedTheme("Extra " + std::to_string(level));
        }
        // Sent only after the calls above have returned, so a number in the pipe vouches for the
        // picture and, at 3, 7, 11 and so on, for the extra theme too. On a failed write, _exit
        // leaves without running the test program's cleanup in the child.
        if (write(ackPipe, &level, sizeof level) != sizeof level) {
            _exit(1);
        }
    }
}

TEST(PlayerDataPersistenceTest, KilledDuringWriteThroughKeepsEveryFinishedWrite) {
    const auto folder = ScratchFolder();
    std::mt19937 random(20261223);
    int acknowledged = -1;
    // Kept across rounds, so themes from earlier rounds are looked for again after each later
    // kill.
    std::vector<int> acknowledgedExtras;
    const auto acknowledge = [&](int level) {
        acknowledged = level;
        if (level % 4 == 3) {
            acknowledgedExtras.push_back(level);
        }
    };
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            FinishPicturesUntilKilled(folder, fds[1]);
        }
        // The parent must drop its copy of the write end. Otherwise the draining read after the
        // kill would wait for ever instead of seeing the end of the pipe.
        close(fds[1]);
        // Let a few writes finish, then kill at a random moment, usually inside a write.
        const int wanted = 1 + round % 3;
        for (int received = 0; received < wanted;) {
            int level = 0;
            const ssize_t got = read(fds[0], &level, sizeof level);
            ASSERT_EQ(got, static_cast<ssize_t>(sizeof level));
            acknowledge(level);
            ++received;
        }
        // Waits 0 to 2999 microseconds. The seed is fixed, but the exact point of the kill still
        // depends on scheduling.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(child, SIGKILL);
        // Acknowledgements already in the pipe count too: those writes had finished.
        int level = 0;
        while (read(fds[0], &level, sizeof level) == static_cast<ssize_t>(sizeof level)) {
            acknowledge(level);
        }
        close(fds[0]);
        int status = 0;
        // Reaps the child, so it is certainly gone before the parent opens the same folder.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Made before the store, so it also catches lines logged while the store opens.
        LogCapture log;
        SqlitePreferences store(folder);
        ASSERT_FALSE(store.IsInMemory());
        ASSERT_FALSE(MovedAsideFiles(folder));
        const auto levels = PreferenceCodec::ReadIntArray(store, "UNLOCKED_LEVELS_First Steps");
        // Picture numbers start at 0, so an acknowledged 6 needs at least 7 entries. More are
        // allowed, because the child may die after a write but before reporting it.
        ASSERT_GT(static_cast<int>(levels.size()), acknowledged);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            ASSERT_EQ(levels[i], static_cast<int>(i));
        }
        const auto themes = PreferenceCodec::ReadTextArray(store, "UNLOCKED_THEMES");
        ASSERT_FALSE(themes.empty());
        EXPECT_EQ(themes[0], "First Steps");
        for (const int extra : acknowledgedExtras) {
            const std::string name = "Extra " + std::to_string(extra);
            EXPECT_NE(std::find(themes.begin(), themes.end(), name), themes.end()) << name;
        }
        // The stats must parse as a whole record, which a half-written one would not.
        ASSERT_TRUE(PlayerStats::FromJson(store.GetString("PLAYER_STATS")));
        EXPECT_TRUE(log.Lines().empty());
    }
}

}  // namespace
}  // namespace vistaloom
