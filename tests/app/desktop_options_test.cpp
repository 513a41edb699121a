/*
 * Checks how DesktopOptions::Parse turns a command line into settings: the defaults, the accepted
 * forms of each option, and the refusals, which arrive as an OptionsError whose text names the
 * cause.
 */
#include "app/desktop_options.hpp"

#include <gtest/gtest.h>

namespace vistaloom {
namespace {

TEST(DesktopOptions, DefaultsAndEveryOption) {
    const DesktopOptions defaults = DesktopOptions::Parse(std::vector<std::string>{});
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.windowSize, glm::ivec2(540, 960));
    EXPECT_EQ(defaults.frames, 0);
    EXPECT_TRUE(defaults.dataDir.empty());

    // Mixes both ways of giving a value, as the next argument or after an equals sign, and writes
    // the window size with a capital X, which is accepted too.
    const DesktopOptions all =
        DesktopOptions::Parse({"--data-dir", "/tmp/save dir", "--assets=/opt/assets", "--headless",
                               "--window", "720X1280", "--frames=600", "--capture", "shot.png"});
    EXPECT_EQ(all.dataDir, "/tmp/save dir");
    EXPECT_EQ(all.assetsDir, "/opt/assets");
    EXPECT_TRUE(all.headless);
    EXPECT_EQ(all.windowSize, glm::ivec2(720, 1280));
    EXPECT_EQ(all.frames, 600);
    EXPECT_EQ(all.captureFile, "shot.png");
    EXPECT_FALSE(all.help);
    EXPECT_TRUE(DesktopOptions::Parse({"--help"}).help);
}

TEST(DesktopOptions, BadCommandLinesAreRefusedWithTheReason) {
    // One refused command line and a piece of text its error message must contain.
    struct Case {
        std::vector<std::string> arguments;
        const char* mentions;
    };
    // Values must be plain digits from end to end: "10s" and "+5" are refused although a lenient
    // number reader would take them as 10 and 5. Widths of 0 and 99999 are well formed, so they
    // fail with "outside" for their range and not for their shape.
    const std::vector<Case> cases = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"stray"}, "stray"},
        {{"--frames"}, "needs a value"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "10s"}, "10s"},
        {{"--frames", "+5"}, "+5"},
        {{"--window", "540x\t960"}, "--window"},
        {{"--window", "540"}, "WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "outside"},
        {{"--window", "540x"}, "--window"},
        {{"--window", "99999x960"}, "outside"},
        {{"--data-dir="}, "needs a folder"},
        {{"--headless=yes"}, "takes no value"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments.front());
        try {
            // A refusal jumps past the next line to the handler. If Parse returns instead, the
            // failure is recorded and the loop still tries the remaining rows.
            DesktopOptions::Parse(test.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const OptionsError& error) {
            EXPECT_NE(std::string(error.what()).find(test.mentions), std::string::npos)
                << error.what();
        }
    }
}

TEST(DesktopOptions, AutoplayAndScreenshots) {
    const DesktopOptions options =
        DesktopOptions::Parse({"--autoplay", "4", "--screenshot-dir=shots"});
    EXPECT_EQ(options.autoplay, 4);
    EXPECT_EQ(options.screenshotDir, "shots");
    EXPECT_EQ(DesktopOptions::Parse(std::vector<std::string>{}).autoplay, 0);
    // An absent option reads as 0, yet 0 given explicitly is refused along with words, a missing
    // value and an empty folder.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--autoplay", "0"}, {"--autoplay", "four"}, {"--autoplay"}, {"--screenshot-dir="}}) {
        EXPECT_THROW(DesktopOptions::Parse(bad), OptionsError) << bad.front();
    }
}

}  // namespace
}  // namespace vistaloom
