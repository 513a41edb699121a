/*
 * Turns the command line into a DesktopOptions, or throws OptionsError at the first argument it
 * can't accept, so a caller never gets half-read options. The argc/argv overload drops the program
 * name and hands over to the vector one, which walks the arguments once, splits off an inline
 * value and picks a branch by name. Numbers and sizes go through ParseWhole, which holds the range
 * checks. A repeated option overwrites the earlier value.
 */
#include "app/desktop_options.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>

namespace vistaloom {
namespace {

constexpr long MAX_WINDOW_SIDE = 16384;

long ParseWhole(const std::string& option, const std::string& text, long min, long max) {
    // Digits only: strtol alone would take a sign and skip any leading white space.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) == 0) {
        throw OptionsError(option + ": \"" + text + "\" is not a whole number");
    }
    // strtol sets errno only on failure, so a stale ERANGE from an earlier call would reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The end check refuses trailing characters, as in "12a", and ERANGE catches digits too many
    // for a long, which strtol would otherwise hand back as the largest long.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE) {
        throw OptionsError(option + ": \"" + text + "\" is not a whole number");
    }
    if (value < min || value > max) {
        throw OptionsError(option + ": " + text + " is outside " + std::to_string(min) + ".." +
                           std::to_string(max));
    }
    return value;
}

glm::ivec2 ParseSize(const std::string& option, const std::string& text) {
    // Splits at the first x: "540x960" gives 540 and 960. In "1x2x3" the rest is "2x3", and in
    // "540x" it is empty; ParseWhole refuses both.
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos) {
        throw OptionsError(option + ": \"" + text + "\" is not WIDTHxHEIGHT");
    }
    return {static_cast<int>(ParseWhole(option, text.substr(0, cross), 1, MAX_WINDOW_SIDE)),
            static_cast<int>(ParseWhole(option, text.substr(cross + 1), 1, MAX_WINDOW_SIDE))};
}

}  // namespace

DesktopOptions DesktopOptions::Parse(const std::vector<std::string>& arguments) {
    DesktopOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool inlineValue = false;
        const std::size_t equals = name.find('=');
        // Only names with two dashes are split, and at the first equals sign, so a path may hold
        // more of them: "--assets=a=b" gives "a=b".
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            inlineValue = true;
        }
        const auto takeValue = [&]() -> std::string {
            if (inlineValue) {
                return value;
            }
            if (i + 1 >= arguments.size()) {
                throw OptionsError(name + " needs a value");
            }
            // Moving i on consumes the value, so the loop doesn't read it as the next option; call
            // this at most once per option.
            return arguments[++i];
        };
        const auto noValue = [&] {
            if (inlineValue) {
                throw OptionsError(name + " takes no value");
            }
        };

        // Asking for help doesn't end the parsing, so a bad option after it still throws.
        if (name == "--help" || name == "-h") {
            noValue();
            options.help = true;
        } else if (name == "--headless") {
            noValue();
            options.headless = true;
        } else if (name == "--data-dir" || name == "--assets" || name == "--capture" ||
                   name == "--screenshot-dir" || name == "--import") {
            const std::string path = takeValue();
            // Catches "--assets=" as well as an empty argument; takeValue itself only notices a
            // missing one.
            if (path.empty()) {
                const bool file = name == "--capture" || name == "--import";
                throw OptionsError(name + (file ? " needs a file" : " needs a folder"));
            }
            (name == "--data-dir"         ? options.dataDir
             : name == "--assets"         ? options.assetsDir
             : name == "--screenshot-dir" ? options.screenshotDir
             : name == "--import"         ? options.importFile
                                          : options.captureFile) = path;
        } else if (name == "--import-difficulty") {
            const std::string difficulty = takeValue();
            const std::optional<EPictureDifficulty> parsed =
                PictureDifficulty::FromName(difficulty);
            if (!parsed) {
                throw OptionsError(name + ": \"" + difficulty + "\" is not easy, normal or hard");
            }
            options.importDifficulty = *parsed;
        } else if (name == "--autoplay") {
            // The int limit makes the cast lossless; 0 wins is refused, whereas --frames accepts 0
            // for running until closed.
            options.autoplay =
                static_cast<int>(ParseWhole(name, takeValue(), 1, std::numeric_limits<int>::max()));
        } else if (name == "--window") {
            options.windowSize = ParseSize(name, takeValue());
        } else if (name == "--frames") {
            options.frames = ParseWhole(name, takeValue(), 0, std::numeric_limits<long>::max());
        } else {
            // No branch has taken a value here, so i still points at the option and the message
            // shows it as typed, inline value included.
            throw OptionsError("unknown option \"" + arguments[i] + "\"");
        }
    }
    return options;
}

DesktopOptions DesktopOptions::Parse(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

// Written by hand: an option added to Parse needs its line here too.
std::string DesktopOptions::Usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --data-dir DIR   folder for saved data (preferences, logs)\n"
           "  --assets DIR     resource folder (theme records, pictures, sounds, fonts)\n"
           "  --headless       run without a window (offscreen drawing, no sound)\n"
           "  --window WxH     window size in points, default 540x960\n"
           "  --frames N       quit after N frames (0: run until closed)\n"
           "  --capture FILE   write the last frame as a PNG on quitting\n"
           "  --autoplay N     a built-in player solves N pictures, then the game quits\n"
           "  --screenshot-dir DIR  save a PNG there after each intro, win and share, one\n"
           "                   of the terms, each advert and the completion bar, and\n"
           "                   of the gallery each time the built-in player shows it\n"
           "  --import FILE    keep the image FILE in My pictures and play it (after the\n"
           "                   lessons; the built-in player then plays it from the gallery)\n"
           "  --import-difficulty easy|normal|hard  how finely it is cut, default normal\n"
           "  --help           show this text\n";
}

}  // namespace vistaloom
