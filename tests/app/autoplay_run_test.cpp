#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_run.hpp"

namespace vistaloom {
namespace {

TEST(AutoplayRunTest, EachRunWinsThePictureAfterTheLastAndTakesItsScreenshots) {
    const auto root = testing::ScratchFolder("vistaloom_autoplay_run_test");
    std::filesystem::remove_all(root);
    const auto shots = root / "shots";
    const std::vector<std::string> arguments = {"--headless",
                                                "--window",
                                                "270x480",
                                                "--autoplay",
                                                "1",
                                                "--data-dir",
                                                (root / "profile").string(),
                                                "--screenshot-dir",
                                                shots.string()};
    const testing::GameRun first = testing::RunGameAsExecutable(arguments);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.output.rfind("won theme=0 picture=0 seconds=", 0), 0u) << first.output;
    EXPECT_TRUE(std::filesystem::exists(shots / "000-terms-theme0-picture0.png"));
    EXPECT_TRUE(std::filesystem::exists(shots / "001-intro-theme0-picture0.png"));
    EXPECT_TRUE(std::filesystem::exists(shots / "002-won-theme0-picture0.png"));

    // The saved record carries over: the second run plays the second lesson, terms accepted.
    const testing::GameRun second = testing::RunGameAsExecutable(arguments);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.output.rfind("won theme=0 picture=1 seconds=", 0), 0u) << second.output;
    EXPECT_FALSE(std::filesystem::exists(shots / "003-terms-theme0-picture1.png"));
    std::filesystem::remove_all(root);
}

TEST(AutoplayRunTest, WithoutADataFolderThePlayersOwnProgressIsLeftAlone) {
    const auto home = testing::ScratchFolder("vistaloom_autoplay_home_test");
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const char* previous = std::getenv("XDG_DATA_HOME");
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    for (int run = 0; run < 2; ++run) {
        const testing::GameRun played =
            testing::RunGameAsExecutable({"--headless", "--window", "270x480", "--autoplay", "1"});
        EXPECT_EQ(played.exitCode, 0);
        EXPECT_EQ(played.output.rfind("won theme=0 picture=0 seconds=", 0), 0u)
            << "run " << run << ": " << played.output;
    }
    EXPECT_TRUE(std::filesystem::is_empty(home));
    if (previous != nullptr) {
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace vistaloom
