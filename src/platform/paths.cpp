/*
 * Settles the data, cache and pictures folders once, when a Paths is built, and creates each on
 * disk only when its getter is called. FromArguments is the widest entry: it goes to UnderRoot
 * when the option is present and to FromEnvironment otherwise, and both end in the same
 * constructor. The getters pass through Ensure, which logs a failure and still returns the path,
 * so a caller that must know whether data can be kept asks DataFolderProblem.
 */
#include "platform/paths.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"

namespace vistaloom {

namespace {

const char* const APP_FOLDER = "vistaloom";
const char* const DATA_DIR_OPTION = "--data-dir";

// An XDG variable counts only when set to an absolute path (the XDG rule for relative values).
std::filesystem::path BaseFolder(const char* variable, const std::filesystem::path& fallback) {
    const char* value = std::getenv(variable);
    if (value != nullptr && std::filesystem::path(value).is_absolute()) {
        return value;
    }
    return fallback;
}

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        return home;
    }
    // No usable home: keep the files beside the working folder rather than fail.
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    LogWarning("HOME is not set; game files go under ", here.string());
    return here;
}

// Does nothing to a folder that already exists, so the getters can call it every time. The
// error_code overload keeps a refused folder from throwing.
std::filesystem::path Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        LogError("Cannot create the folder ", folder.string(), ": ", error.message());
    }
    return folder;
}

}  // namespace

Paths::Paths(std::filesystem::path dataFolder, std::filesystem::path cacheFolder,
             std::filesystem::path picturesFolder)
    : data(std::move(dataFolder)),
      cache(std::move(cacheFolder)),
      pictures(std::move(picturesFolder)) {}

Paths Paths::FromEnvironment() {
    // An empty fallback makes BaseFolder return an empty path for a variable that is unset or
    // relative. HOME is then looked up, with its possible warning, only when at least one of the
    // three needs it.
    const bool needHome = BaseFolder("XDG_DATA_HOME", {}).empty() ||
                          BaseFolder("XDG_CACHE_HOME", {}).empty() ||
                          BaseFolder("XDG_PICTURES_DIR", {}).empty();
    const std::filesystem::path home = needHome ? HomeFolder() : std::filesystem::path();
    // The pictures folder gets no APP_FOLDER below it, unlike the other two: it is the user's own.
    return Paths(BaseFolder("XDG_DATA_HOME", home / ".local" / "share") / APP_FOLDER,
                 BaseFolder("XDG_CACHE_HOME", home / ".cache") / APP_FOLDER,
                 BaseFolder("XDG_PICTURES_DIR", home / "Pictures"));
}

Paths Paths::UnderRoot(const std::filesystem::path& root) {
    // Absolute, so a later change of working folder cannot move the files.
    std::error_code error;
    std::filesystem::path base = std::filesystem::absolute(root, error);
    if (error) {
        base = root;
    }
    return Paths(base / "data", base / "cache", base / "Pictures");
}

Paths Paths::FromArguments(const std::vector<std::string>& args) {
    const std::string prefix = std::string(DATA_DIR_OPTION) + "=";
    // The first match decides and later ones are not read. With "--data-dir=/tmp/p2" the
    // 11-character prefix is cut and the root is "/tmp/p2"; "--data-dirs" matches neither form and
    // is skipped.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string root;
        if (args[i] == DATA_DIR_OPTION) {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument("--data-dir needs a folder: --data-dir DIR");
            }
            root = args[i + 1];
        } else if (args[i].compare(0, prefix.size(), prefix) == 0) {
            root = args[i].substr(prefix.size());
        } else {
            continue;
        }
        // Catches both "--data-dir=" and an empty argument after "--data-dir".
        if (root.empty()) {
            throw std::invalid_argument("--data-dir needs a folder: --data-dir DIR");
        }
        return UnderRoot(root);
    }
    return FromEnvironment();
}

std::filesystem::path Paths::DataFolder() const {
    return Ensure(data);
}

std::filesystem::path Paths::CacheFolder() const {
    return Ensure(cache);
}

std::filesystem::path Paths::TemporaryFolder() const {
    // Creating tmp also creates the cache folder above it.
    return Ensure(cache / "tmp");
}

std::filesystem::path Paths::PicturesFolder() const {
    return Ensure(pictures);
}

std::optional<std::string> Paths::DataFolderProblem() const {
    std::error_code error;
    // Not done through Ensure, which would log the error and lose its text for the caller.
    std::filesystem::create_directories(data, error);
    if (error) {
        return "cannot be created (" + error.message() + ")";
    }
    // A folder can exist and still refuse files (read-only, immutable): only a write tells.
    const std::filesystem::path probe = data / (".write-test" + std::to_string(::getpid()));
    const bool written = static_cast<bool>(std::ofstream(probe) << "ok\n");
    std::filesystem::remove(probe, error);
    if (!written) {
        return "cannot be written";
    }
    return std::nullopt;
}

std::filesystem::path Paths::LogFile() const {
    // Going through DataFolder has the folder created before the log is opened.
    return DataFolder() / "vistaloom.log";
}

}  // namespace vistaloom
