// The resource folder all authored data is loaded from (theme records, pictures, sounds, fonts).
// Paths given to the loaders are relative to it, with "/" separators, as "Configs/Themes/sea.json".
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace vistaloom {

// A missing or malformed resource. The message names the file and, where known, the field.
class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& field, const std::string& problem);

    // The resource path (or file name) the problem is in.
    const std::string& File() const { return file; }
    // The field's position in the record, as "pictures[2].seed"; empty for the whole file.
    const std::string& Field() const { return field; }

private:
    std::string file;
    std::string field;
};

class Resources {
public:
    // The folder resources come from: the one set last, else $VISTALOOM_ASSETS, else "assets"
    // beside the executable's build tree.
    static std::filesystem::path Root();
    // Makes `root` the resource folder from now on (tests and tools point it elsewhere), until
    // World::ResetStatics goes back to the default folder.
    static void SetRoot(std::filesystem::path root);

    // Full path of a resource; throws AssetError when the file does not exist or the path is
    // absolute or climbs out of the folder with "..".
    static std::filesystem::path Resolve(const std::string& relativePath);
    // True when Resolve would find the file: a resource that is there (on the web build, one
    // whose part of the content has arrived).
    static bool Exists(const std::string& relativePath);
    // The bytes of a file (any path, not only resources); throws AssetError naming it when it
    // cannot be opened.
    static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
    // Reads and parses a JSON resource; throws AssetError naming the file on a parse error.
    static nlohmann::json ReadJson(const std::string& relativePath);
    // Relative paths of the files directly in a resource folder, sorted by name.
    static std::vector<std::string> List(const std::string& relativeFolder,
                                         const std::string& extension);
};

// Reads a required field of a JSON object, naming the file and field when it is absent or has the
// wrong type. `path` is the field's position in the record, as "pictures[2].seed".
template <typename T>
T RequireField(const nlohmann::json& object, const std::string& key, const std::string& file,
               const std::string& path) {
    const std::string field = path.empty() ? key : path + "." + key;
    if (!object.is_object() || !object.contains(key)) {
        throw AssetError(file, field, "is missing");
    }
    try {
        return object.at(key).get<T>();
    } catch (const nlohmann::json::exception&) {
        throw AssetError(file, field, "has the wrong type");
    }
}

// Like RequireField, but gives `fallback` when the field is absent.
template <typename T>
T OptionalField(const nlohmann::json& object, const std::string& key, const T& fallback,
                const std::string& file, const std::string& path) {
    if (!object.is_object() || !object.contains(key)) {
        return fallback;
    }
    return RequireField<T>(object, key, file, path);
}

}  // namespace vistaloom
