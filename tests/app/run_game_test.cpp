/*
 * Starts the game inside the test process with different command lines and checks the exit code
 * together with what the run leaves behind: a captured frame, a log file or messages on standard
 * error. The code is 0 for a finished run or the help text, 1 for content that cannot be played
 * and 2 for bad options. The resource folder and the loaded configs belong to the whole process,
 * so a test that changes them has to put them back.
 */
#include "app/run_game.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_run.hpp"
#include "content/configs.hpp"
#include "engine/assets/resources.hpp"
#include "engine/render/image.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

int RunWith(const std::vector<std::string>& arguments) {
    return testing::RunGameAsExecutable(arguments).exitCode;
}

TEST(RunGameTest, HeadlessRunDrawsTheGameAndCapturesIt) {
    // Drawn into this test's own folder of its build's test output, so suites running side by
    // side never read each other's capture; a copy goes where people look at test images.
    const auto data = ScratchFolder();
    const auto capture = data / "run_game_headless.png";

    // Asserted, not just expected, because the lines below read the capture this run writes.
    ASSERT_EQ(RunWith({"--headless", "--frames", "3", "--window", "270x480", "--data-dir",
                       data.string(), "--capture", capture.string()}),
              0);
    const Image frame = ReadImage(capture);
    ASSERT_EQ(frame.width, 270);
    ASSERT_EQ(frame.height, 480);
    // The corner pixel stands for the background; each sampled pixel that differs from it counts
    // as drawn.
    const glm::u8vec4 background = frame.At(0, 0);
    int drawn = 0;
    // Every fourth pixel each way gives 68 x 120 = 8160 samples, so more than 200 is roughly 2.5
    // percent of the screen.
    for (int y = 0; y < frame.height; y += 4) {
        for (int x = 0; x < frame.width; x += 4) {
            drawn += frame.At(x, y) != background ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 200) << "the picture's pieces should cover part of the screen";
    EXPECT_TRUE(std::filesystem::exists(data / "data" / "vistaloom.log"));

    const char* output = std::getenv("VISTALOOM_TEST_OUTPUT");
    const std::filesystem::path folder =
        output != nullptr ? std::filesystem::path(output)
                          : std::filesystem::temp_directory_path() / "vistaloom-test-output";
    std::filesystem::create_directories(folder);
    // Without overwrite_existing the copy would throw as soon as an earlier run had left its image
    // there.
    std::filesystem::copy_file(capture, folder / capture.filename(),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(data);
}

// A file that cannot be opened reads as empty text, so the searches in it fail and the test
// reports it.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RunGameTest, AContentPackItCannotPlayStopsTheStartAndSaysWhyInTheLog) {
    const auto data = ScratchFolder();
    const std::filesystem::path pack = data / "assets";
    std::filesystem::create_directories(pack);
    // The fixture is found from this source file's own path: two levels up from
    // tests/app/run_game_test.cpp is tests, and content/fixtures/short_first lies below it.
    std::filesystem::copy(std::filesystem::path(__FILE__).parent_path().parent_path() / "content" /
                              "fixtures" / "short_first",
                          pack, std::filesystem::copy_options::recursive);
    // Taken before the run, since --assets replaces the root and the old one is needed again
    // afterwards.
    const std::filesystem::path builtAssets = Resources::Root();
    std::filesystem::copy_file(builtAssets / "settings.json", pack / "settings.json");

    const int code = RunWith({"--headless", "--frames", "3", "--assets", pack.string(),
                              "--data-dir", (data / "profile").string()});
    // The run chose the pack as the process's resource folder; give the next tests theirs back.
    Resources::SetRoot(builtAssets);
    Configs::ResetForTests();
    EXPECT_EQ(code, 1);
    const std::string log = ReadText(data / "profile" / "data" / "vistaloom.log");
    // The log must name both the offending file and the minimum it misses.
    EXPECT_NE(log.find("Configs/Themes/b_lessons.json"), std::string::npos) << log;
    EXPECT_NE(log.find("needs at least 4"), std::string::npos) << log;
    std::filesystem::remove_all(data);
}

TEST(RunGameTest, ADataFolderItCannotWriteSaysOnceThatProgressWillNotBeKept) {
    const auto root = ScratchFolder();
    // A plain file already holds the name "data", so no folder can be made there. The temporary
    // stream closes at the end of this statement, before the game starts.
    std::ofstream(root / "data") << "a file where the data folder should be";
    const auto capture = root / "run_game_progress_not_kept.png";

    ::testing::internal::CaptureStderr();
    const int code = RunWith({"--headless", "--frames", "3", "--window", "390x844", "--data-dir",
                              root.string(), "--capture", capture.string()});
    // RunGameAsExecutable captures standard output only, so standard error is captured here around
    // the call.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << log;
    const std::string told = "this run's progress will not be kept";
    const std::size_t first = log.find(told);
    ASSERT_NE(first, std::string::npos) << log;
    // Searching on from one past the first match finds any repeat of the message.
    EXPECT_EQ(log.find(told, first + 1), std::string::npos) << "said once: " << log;
    EXPECT_NE(log.find((root / "data").string()), std::string::npos) << log;
    std::filesystem::remove_all(root);
}

// A known option with a value that is no number and an unknown option both end with 2, apart from
// the 1 of a failed start.
TEST(RunGameTest, UsageAndBadOptions) {
    EXPECT_EQ(RunWith({"--help"}), 0);
    EXPECT_EQ(RunWith({"--frames", "many"}), 2);
    EXPECT_EQ(RunWith({"--no-such-option"}), 2);
}

}  // namespace
}  // namespace vistaloom
