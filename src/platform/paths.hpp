// Where the game keeps its files. On desktop the folders follow the XDG base directories:
//   data       $XDG_DATA_HOME/vistaloom   (default ~/.local/share/vistaloom)  preferences, log
//   cache      $XDG_CACHE_HOME/vistaloom  (default ~/.cache/vistaloom)        re-creatable files
//   temporary  <cache>/tmp                                                    short-lived files
//   pictures   $XDG_PICTURES_DIR          (default ~/Pictures)                 the photo gallery
// With `--data-dir DIR` (or `--data-dir=DIR`) everything lives under DIR instead: DIR/data,
// DIR/cache, DIR/cache/tmp and DIR/Pictures, so a test or a second profile never touches the
// player's files.
// Each folder is created (with its parents) when first asked for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vistaloom {

class Paths {
public:
    // The desktop folders from the environment (XDG variables, else $HOME).
    static Paths FromEnvironment();
    // Every folder under root: root/data, root/cache, root/cache/tmp.
    static Paths UnderRoot(const std::filesystem::path& root);
    // UnderRoot(DIR) when args hold `--data-dir DIR` or `--data-dir=DIR`, else FromEnvironment.
    // Other arguments are left alone. Throws std::invalid_argument when DIR is missing or empty.
    static Paths FromArguments(const std::vector<std::string>& args);

    // The data folder, created on demand.
    std::filesystem::path DataFolder() const;
    // The cache folder, created on demand.
    std::filesystem::path CacheFolder() const;
    // The temporary folder, created on demand.
    std::filesystem::path TemporaryFolder() const;
    // The user's pictures folder, where gallery albums go, created on demand.
    std::filesystem::path PicturesFolder() const;
    // Why nothing can be kept in the data folder (it cannot be created, or a file cannot be
    // written in it), or nothing when it takes files.
    std::optional<std::string> DataFolderProblem() const;
    // The developer log file, vistaloom.log in the data folder.
    std::filesystem::path LogFile() const;

private:
    Paths(std::filesystem::path data, std::filesystem::path cache, std::filesystem::path pictures);

    std::filesystem::path data;
    std::filesystem::path cache;
    std::filesystem::path pictures;
};

}  // namespace vistaloom
