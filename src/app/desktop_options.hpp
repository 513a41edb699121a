// The desktop executable's command line:
//   --data-dir DIR   folder for the player's saved data (preferences, logs)
//   --assets DIR     resource folder (theme records, pictures, sounds, fonts)
//   --headless       no window: offscreen drawing, dummy audio, fixed 1/60 s frames
//   --window WxH     logical window size in points (default 540x960, clamped to the display)
//   --frames N       quit after N frames (0 = run until closed)
//   --capture FILE   write the last frame drawn as a PNG when the game quits
//   --autoplay N     a built-in player solves N pictures (printing a line per win), then quits
//   --screenshot-dir DIR  save a PNG there after each intro and each win sequence, one of each
//                    kind of advert and of the completion bar when first seen, and of the
//                    gallery each time the built-in player shows it (NNN-gallery.png)
//   --import FILE    keep the image FILE in My pictures as a dropped file is, and play it
//   --import-difficulty easy|normal|hard  how finely the imported picture is cut (normal)
//   --help           print the usage and exit
// Each option also takes the form --name=value.
#pragma once

#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "mypictures/picture_difficulty.hpp"

namespace vistaloom {

// A command line that cannot be understood; the message says which argument and why.
class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DesktopOptions {
    std::string dataDir;    // empty: the platform's default data folder
    std::string assetsDir;  // empty: the default resource folder
    bool headless = false;
    glm::ivec2 windowSize{540, 960};
    long frames = 0;            // 0: no limit
    std::string captureFile;    // empty: no capture
    int autoplay = 0;           // wins the built-in player plays; 0: a person plays
    std::string screenshotDir;  // empty: no screenshots
    std::string importFile;     // empty: nothing imported
    EPictureDifficulty importDifficulty = EPictureDifficulty::Normal;
    bool help = false;

    // Parses the arguments after the program name; throws OptionsError.
    static DesktopOptions Parse(const std::vector<std::string>& arguments);
    // Parses main's arguments (skipping the program name); throws OptionsError.
    static DesktopOptions Parse(int argc, char** argv);
    // The usage text, starting with "Usage: <program>".
    static std::string Usage(const std::string& program);
};

}  // namespace vistaloom
