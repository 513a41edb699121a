/*
 * Finds the resource folder and turns relative resource paths into files, bytes, JSON or listings.
 * Root() picks the folder, and Resolve(), Exists() and List() build on it at each call, so a
 * changed root takes effect at once. ReadJson() goes through Resolve() and so shares its path
 * checks, while ReadBytes() takes its path as given. Failures to find, open or parse a file are
 * reported as AssetError, whose message Describe() puts together.
 */
#include "engine/assets/resources.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>

#include "engine/core/file_bytes.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

// Guards chosenRoot, which Root() reads and SetRoot() and the world reset write.
std::mutex rootMutex;
std::optional<std::filesystem::path> chosenRoot;

std::string Describe(const std::string& file, const std::string& field,
                     const std::string& problem) {
    // With a field the text reads: sea.json: field "order": is missing. Without one it reads:
    // sea.json: cannot be opened.
    std::string text = file;
    if (!field.empty()) {
        text += ": field \"" + field + "\"";
    }
    return text + ": " + problem;
}

// The resource folder the build made for this executable: the nearest "assets" folder holding
// records, walking up from the executable's folder (build/<preset>/assets for
// build/<preset>/src/app/vistaloom). Empty when there is none.
std::filesystem::path BesideExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    for (std::filesystem::path folder = executable.parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        // Looks for "assets/Configs" rather than "assets" alone, so a folder of that name without
        // records is passed over and the walk goes on upwards.
        if (std::filesystem::is_directory(folder / "assets" / "Configs", error)) {
            return folder / "assets";
        }
        // The parent of the root path is the root path itself, so without this stop the loop would
        // never end.
        if (folder == folder.root_path()) {
            break;
        }
    }
    return {};
}

}  // namespace

AssetError::AssetError(const std::string& assetFile, const std::string& assetField,
                       const std::string& problem)
    : std::runtime_error(Describe(assetFile, assetField, problem)),
      file(assetFile),
      field(assetField) {}

std::filesystem::path Resources::Root() {
    std::lock_guard lock(rootMutex);
    if (chosenRoot) {
        return *chosenRoot;
    }
    if (const char* fromEnvironment = std::getenv("VISTALOOM_ASSETS")) {
        return fromEnvironment;
    }
    // The walk up from the executable runs once and its result is kept. The chosen root and the
    // environment variable are looked at on every call and win over it.
    static const std::filesystem::path built = BesideExecutable();
    return built.empty() ? std::filesystem::path("assets") : built;
}

void Resources::SetRoot(std::filesystem::path root) {
    {
        // The inner block releases the lock before the reset is registered. The callback locks the
        // same non-recursive mutex, so it must not run while this function still holds it.
        std::lock_guard lock(rootMutex);
        chosenRoot = std::move(root);
    }
    World::AddStaticReset(&chosenRoot, [] {
        std::lock_guard lock(rootMutex);
        chosenRoot.reset();
    });
}

std::filesystem::path Resources::Resolve(const std::string& relativePath) {
    // A record must not reach files outside the resource folder: "/" would replace the root and
    // ".." would climb out of it.
    const std::filesystem::path relative(relativePath);
    // The test is by whole path component: "a/../b.json" is refused even though it stays inside
    // the folder, while "a..b.json" is an ordinary name and passes.
    if (relative.has_root_path() ||
        std::find(relative.begin(), relative.end(), "..") != relative.end()) {
        throw AssetError(relativePath, "", "leaves the resource folder");
    }
    const std::filesystem::path path = Root() / relative;
    if (!std::filesystem::is_regular_file(path)) {
        throw AssetError(relativePath, "", "not found under " + Root().string());
    }
    return path;
}

bool Resources::Exists(const std::string& relativePath) {
    const std::filesystem::path relative(relativePath);
    if (relativePath.empty() || relative.has_root_path() ||
        std::find(relative.begin(), relative.end(), "..") != relative.end()) {
        return false;
    }
    std::error_code error;
    // The error_code overload reports a file system failure as false instead of throwing.
    return std::filesystem::is_regular_file(Root() / relative, error);
}

std::vector<std::uint8_t> Resources::ReadBytes(const std::filesystem::path& path) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes) {
        throw AssetError(path.string(), "", "cannot be opened");
    }
    return std::move(*bytes);
}

nlohmann::json Resources::ReadJson(const std::string& relativePath) {
    std::ifstream in(Resolve(relativePath));
    if (!in) {
        throw AssetError(relativePath, "", "cannot be opened");
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& error) {
        throw AssetError(relativePath, "", std::string("is not valid JSON: ") + error.what());
    }
}

std::vector<std::string> Resources::List(const std::string& relativeFolder,
                                         const std::string& extension) {
    std::vector<std::string> found;
    const std::filesystem::path folder = Root() / relativeFolder;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, not an error; LoadCatalogue then refuses
    // it as a catalogue without themes.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            std::string relative = relativeFolder;
            if (!relative.empty() && relative.back() != '/') {
                relative += '/';
            }
            found.push_back(relative + entry.path().filename().string());
        }
    }
    // Directory iteration has no specified order, so the sort is what makes the load order
    // repeatable. It compares characters, not numbers: "10.json" comes before "2.json".
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace vistaloom
