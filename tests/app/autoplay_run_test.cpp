/*
 * Plays the whole game headless with its built-in player, by way of RunGameAsExecutable, and
 * judges each run from outside: exit code, printed "won" lines, screenshots, logs and the shared
 * image. Tests that launch the game twice depend on the order of the launches, since what the
 * first one saves, or must not save, decides which picture the second one wins. Files are written
 * under a scratch folder, which has to stay until the last check has read it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtx/component_wise.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_run.hpp"
#include "content/configs.hpp"
#include "engine/assets/resources.hpp"
#include "engine/render/image.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

// A phone's shape at a quarter of its size: nothing these runs check depends on the size, and the
// software renderer's time goes by the pixel.
const char* const SMALL_WINDOW = "135x240";

TEST(AutoplayRunTest, EachRunWinsThePictureAfterTheLastAndTakesItsScreenshots) {
    const auto root = ScratchFolder();
    const auto shots = root / "shots";
    // Both launches get these same arguments, so the second one finds the profile folder the first
    // one filled.
    const std::vector<std::string> arguments = {"--headless",
                                                "--window",
                                                SMALL_WINDOW,
                                                "--autoplay",
                                                "1",
                                                "--data-dir",
                                                (root / "profile").string(),
                                                "--screenshot-dir",
                                                shots.string()};
    const testing::GameRun first = testing::RunGameAsExecutable(arguments);
    EXPECT_EQ(first.exitCode, 0);
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // "starts with" check. The text stops before the number of seconds, as that differs from run
    // to run.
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
    const auto root = ScratchFolder();
    // The three lessons are pictures 0 to 2, so four wins are needed to finish picture 3, the
    // first one after them.
    const testing::GameRun run = testing::RunGameAsExecutable(
        {"--headless", "--window", SMALL_WINDOW, "--autoplay", "4", "--data-dir", root.string()});
    EXPECT_EQ(run.exitCode, 0);
    // Searched for anywhere in the output, because the wins of the lessons are printed ahead of
    // it.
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
        // The result is the largest gap in red, green or blue; alpha is not compared. For example,
        // (200, 100, 50) against (190, 120, 50) gives 20, which passes the limit of 24 used below.
        int largest = 0;
        for (int c = 0; c < 3; ++c) {
            largest = std::max(largest, std::abs(int(a[c]) - int(b[c])));
        }
        return largest;
    };
    // Each middle is worked out from its own image's size, so the picture may be drawn on the
    // background at another scale.
    EXPECT_LE(difference(shared.At(shared.width / 2, shared.height / 2),
                         picture.At(picture.width / 2, picture.height / 2)),
              24);
    // The same coordinates fit both images because the shared image has the background's size.
    EXPECT_LE(difference(shared.At(2, 2), background.At(2, 2)), 24);
    std::filesystem::remove_all(root);
}

// The user's data folder is pointed at an empty scratch folder and no --data-dir is given. A run
// that saved there would leave a file behind, and the next run would start from picture 1.
TEST(AutoplayRunTest, WithoutADataFolderThePlayersOwnProgressIsLeftAlone) {
    const auto home = ScratchFolder();
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the text that getenv's pointer refers to.
    // Afterwards the pointer is only compared with null, never read.
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // The second round is the telling one: it wins picture 0 again only if the first round's win
    // was not kept.
    for (int run = 0; run < 2; ++run) {
        const testing::GameRun played = testing::RunGameAsExecutable(
            {"--headless", "--window", SMALL_WINDOW, "--autoplay", "1"});
        EXPECT_EQ(played.exitCode, 0);
        EXPECT_EQ(played.output.rfind("won theme=0 picture=0 seconds=", 0), 0u)
            << "run " << run << ": " << played.output;
    }
    EXPECT_TRUE(std::filesystem::is_empty(home));
    // A variable that was unset is removed again instead of being set to an empty text, so later
    // tests in this process see the environment as it was.
    if (previous != nullptr) {
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::remove_all(home);
}

// From a fresh folder: the terms are accepted once, the review card comes after the tenth win and
// is declined, and a later launch asks for the terms no more.
TEST(AutoplayRunTest, AFreshPlayerAcceptsTheTermsAndIsAskedForAReviewAfterTheTenthWin) {
    const auto root = ScratchFolder();
    const auto shots = root / "shots";
    // Eleven wins, one more than the review card needs, so play must also carry on after the card
    // is declined.
    const std::vector<std::string> arguments = {"--headless",
                                                "--window",
                                                SMALL_WINDOW,
                                                "--autoplay",
                                                "11",
                                                "--data-dir",
                                                (root / "profile").string(),
                                                "--screenshot-dir",
                                                shots.string()};
    const testing::GameRun run = testing::RunGameAsExecutable(arguments);
    EXPECT_EQ(run.exitCode, 0);
    std::istringstream lines(run.output);
    int wins = 0;
    for (std::string line; std::getline(lines, line);) {
        wins += line.rfind("won ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(wins, 11) << run.output;

    // Counts lines, not occurrences: a line holding the text twice adds one. A file that cannot be
    // opened gives 0, which fails the checks for 1 below.
    const auto countIn = [](const std::filesystem::path& file, const std::string& text) {
        std::ifstream in(file);
        int found = 0;
        for (std::string line; std::getline(in, line);) {
            found += line.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    };
    const auto data = root / "profile" / "data";
    // The quotation marks are part of the search, so a longer name that merely contains these
    // words does not count.
    EXPECT_EQ(countIn(data / "analytics.jsonl", "\"terms_accepted\""), 1);
    EXPECT_EQ(countIn(data / "vistaloom.log", "Launch DONE"), 1);
    std::vector<std::string> dialogs;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        const std::string name = entry.path().filename().string();
        if (name.find("-terms-") != std::string::npos ||
            name.find("-review-") != std::string::npos) {
            // Cuts the dialog's name out of the file name. In "000-terms-theme0-picture0.png" the
            // name starts at index 4 and the next dash is at 9, so five characters are taken:
            // "terms".
            dialogs.push_back(name.substr(4, name.find('-', 4) - 4));
        }
    }
    // A directory iterator gives entries in no particular order, so the names are sorted before
    // they are compared with a fixed list.
    std::sort(dialogs.begin(), dialogs.end());
    // The whole list must match, so a dialog shown a second time in the eleven wins fails as
    // surely as a missing one.
    EXPECT_EQ(dialogs, (std::vector<std::string>{"review", "terms"}));

    // The first launch's terms screenshot would fail the check below, so the screenshots go while
    // the profile stays.
    std::filesystem::remove_all(shots);
    std::vector<std::string> again = arguments;
    // Index 4 is the value after "--autoplay" in the list above; it has to follow any change in
    // the order of the arguments.
    again[4] = "1";
    EXPECT_EQ(testing::RunGameAsExecutable(again).exitCode, 0);
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        EXPECT_EQ(entry.path().filename().string().find("-terms-"), std::string::npos)
            << "terms asked again";
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vistaloom
