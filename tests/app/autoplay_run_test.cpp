#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/gtx/component_wise.hpp>
#include <string>
#include <vector>

#include "app/game_run.hpp"
#include "content/configs.hpp"
#include "engine/assets/resources.hpp"
#include "engine/render/image.hpp"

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

// The built-in player shares the first picture after the lessons: headless, no viewer can show
// it, but the composed picture is written all the same.
TEST(AutoplayRunTest, TheFirstPictureAfterTheLessonsIsSharedOnTheShareBackground) {
    const auto root = testing::ScratchFolder("vistaloom_autoplay_share_test");
    std::filesystem::remove_all(root);
    const testing::GameRun run = testing::RunGameAsExecutable(
        {"--headless", "--window", "270x480", "--autoplay", "4", "--data-dir", root.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("won theme=0 picture=3"), std::string::npos) << run.output;

    const Image shared = ReadImage(root / "cache" / "shared img.jpg");
    const Image background = ReadImage(Resources::Resolve("Share/share_background.png"));
    const Image picture =
        ReadImage(Resources::Resolve(Configs::SortedThemeConfigs()[0].pictures[3].sprite));
    EXPECT_EQ(shared.width, background.width);
    EXPECT_EQ(shared.height, background.height);
    // The picture's middle in the middle, the background's corner in the corner (JPEG at
    // quality 50 shifts colours a little).
    const auto difference = [](glm::u8vec4 a, glm::u8vec4 b) {
        int largest = 0;
        for (int c = 0; c < 3; ++c) {
            largest = std::max(largest, std::abs(int(a[c]) - int(b[c])));
        }
        return largest;
    };
    EXPECT_LE(difference(shared.At(shared.width / 2, shared.height / 2),
                         picture.At(picture.width / 2, picture.height / 2)),
              24);
    EXPECT_LE(difference(shared.At(2, 2), background.At(2, 2)), 24);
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
