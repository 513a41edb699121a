#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run_game.hpp"

namespace vistaloom {
namespace {

std::string RunCapturingOutput(std::vector<std::string> arguments, int& exitCode) {
    arguments.insert(arguments.begin(), "vistaloom");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    ::testing::internal::CaptureStdout();
    exitCode = RunGame(static_cast<int>(argv.size()), argv.data());
    return ::testing::internal::GetCapturedStdout();
}

TEST(AutoplayRunTest, EachRunWinsThePictureAfterTheLastAndTakesItsScreenshots) {
    const auto root = std::filesystem::temp_directory_path() / "vistaloom_autoplay_run_test";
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
    int exitCode = -1;
    const std::string first = RunCapturingOutput(arguments, exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(first.rfind("won theme=0 picture=0 seconds=", 0), 0u) << first;
    EXPECT_TRUE(std::filesystem::exists(shots / "000-intro-theme0-picture0.png"));
    EXPECT_TRUE(std::filesystem::exists(shots / "001-won-theme0-picture0.png"));

    // The saved record carries over: the second run plays the second lesson.
    const std::string second = RunCapturingOutput(arguments, exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(second.rfind("won theme=0 picture=1 seconds=", 0), 0u) << second;
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vistaloom
