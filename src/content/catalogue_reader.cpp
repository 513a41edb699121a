/*
 * Turns the JSON record of a theme into a ThemeConfig, with its pictures and their templates
 * nested inside. ReadTheme calls ReadPicture for each entry and ReadPicture calls ReadTemplate,
 * each passing down the path of the record it is reading. The helpers above them check one value
 * at a time and put that path in the AssetError they throw. Nothing is kept between calls, and the
 * first bad value ends the read of the whole theme.
 */
#include "content/catalogue_reader.hpp"

#include <limits>
#include <vector>

#include "engine/assets/resources.hpp"

namespace vistaloom {
namespace {

// Joins the place of a record and a key for error texts: "pictures[2].template" and "name" give
// "pictures[2].template.name", while a key at the top level, where the path is empty, stands
// alone.
std::string FieldPath(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// A whole number that fits 32 bits; 2.5, true or "3" are wrong types, not silently converted.
int ReadInt(const nlohmann::json& object, const std::string& key, int fallback, bool required,
            const std::string& file, const std::string& path) {
    // The fallback is for a missing key only; a key that is present with a wrong value still
    // throws.
    if (!required && object.is_object() && !object.contains(key)) {
        return fallback;
    }
    const auto value = RequireField<nlohmann::json>(object, key, file, path);
    // The JSON library keeps a number written with a decimal point as floating point, so even 2.0
    // is refused here.
    if (!value.is_number_integer()) {
        throw AssetError(file, FieldPath(path, key), "has the wrong type (needs a whole number)");
    }
    // The library holds non-negative integers it parses as unsigned and negative ones as signed,
    // so each is compared in its own type. 2147483647 fits and 2147483648 does not. Read as long
    // long first, 18446744073709551615 would turn into -1 and seem to fit.
    const bool fits = value.is_number_unsigned()
                          ? value.get<unsigned long long>() <=
                                static_cast<unsigned long long>(std::numeric_limits<int>::max())
                          : value.get<long long>() >= std::numeric_limits<int>::min() &&
                                value.get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) {
        throw AssetError(file, FieldPath(path, key), "is outside the 32-bit range");
    }
    const auto number = value.get<long long>();
    return static_cast<int>(number);
}

// A JSON array of exactly N numbers, e.g. [1.5, 2] for a vec2; field names it in errors.
template <int N>
glm::vec<N, float> ToVector(const nlohmann::json& values, const std::string& file,
                            const std::string& field) {
    // The length is checked before any element is read, so the indexing in the loop stays inside
    // the array.
    if (!values.is_array() || values.size() != static_cast<size_t>(N)) {
        throw AssetError(file, field, "needs an array of " + std::to_string(N) + " numbers");
    }
    glm::vec<N, float> result;
    for (int i = 0; i < N; ++i) {
        const auto& value = values[static_cast<size_t>(i)];
        // Whole numbers count too and become floats; true and "2" do not.
        if (!value.is_number()) {
            throw AssetError(file, field, "needs an array of numbers");
        }
        result[i] = value.get<float>();
    }
    return result;
}

template <int N>
glm::vec<N, float> ReadVector(const nlohmann::json& object, const std::string& key,
                              const glm::vec<N, float>& fallback, bool required,
                              const std::string& file, const std::string& path) {
    // As in ReadInt, the fallback covers a missing key only. When the field is required, the
    // fallback is not used and RequireField deals with the missing key.
    if (!required && !object.contains(key)) {
        return fallback;
    }
    return ToVector<N>(RequireField<nlohmann::json>(object, key, file, path), file,
                       FieldPath(path, key));
}

// An array of [x, y] points.
std::vector<glm::vec2> ReadPath(const nlohmann::json& object, const std::string& key,
                                const std::string& file, const std::string& path) {
    std::vector<glm::vec2> points;
    // A missing outline is no error: it reads the same as an empty array, as a list without
    // points.
    if (!object.contains(key)) {
        return points;
    }
    const auto& list = object.at(key);
    const std::string field = FieldPath(path, key);
    if (!list.is_array()) {
        throw AssetError(file, field, "has the wrong type");
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // The index goes into the field name, so a bad fourth point is reported as
        // "outlinePath[3]" under the template's path.
        points.push_back(ToVector<2>(list[i], file, field + "[" + std::to_string(i) + "]"));
    }
    return points;
}

// Length in UTF-16 code units of valid UTF-8 text (the JSON reader refuses any other): one per
// code point, two for those a 4-byte sequence encodes.
std::size_t Utf16Units(const std::string& text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of the form 10xxxxxx continue a code point and add nothing; the first byte of each
        // code point adds one.
        units += (byte & 0xC0) != 0x80 ? 1 : 0;
        // A first byte of 0xF0 or more starts a 4-byte sequence, which needs a surrogate pair. The
        // bytes F0 9F 98 80 therefore count 1 + 1 for the first and 0 for the other three, 2 units
        // in all, while the two bytes C3 A9 count 1.
        units += byte >= 0xF0 ? 1 : 0;
    }
    return units;
}

}  // namespace

PictureTemplate CatalogueReader::ReadTemplate(const nlohmann::json& record, const std::string& file,
                                              const std::string& path) {
    if (!record.is_object()) {
        throw AssetError(file, path, "is not an object");
    }
    PictureTemplate t;
    t.name = RequireField<std::string>(record, "name", file, path);
    t.image = RequireField<std::string>(record, "image", file, path);
    // From here on the optional fields pass the template's own initial value as the fallback, so
    // the defaults live in PictureTemplate and not in this reader.
    t.atlasRect = ReadVector<4>(record, "atlasRect", t.atlasRect, false, file, path);
    t.spriteSize = ReadVector<2>(record, "spriteSize", t.spriteSize, false, file, path);
    t.tint = ReadVector<4>(record, "tint", t.tint, false, file, path);
    t.rotation = ReadVector<3>(record, "rotation", t.rotation, false, file, path);
    t.scale = ReadVector<3>(record, "scale", t.scale, false, file, path);
    // The box is required even with an outline path: the depth scatter's radius comes from it.
    t.boxSize = ReadVector<2>(record, "boxSize", t.boxSize, true, file, path);
    t.boxOffset = ReadVector<2>(record, "boxOffset", t.boxOffset, false, file, path);
    t.outlinePath = ReadPath(record, "outlinePath", file, path);
    t.extraPoints = ReadInt(record, "extraPoints", t.extraPoints, false, file, path);
    t.subshatterSteps = ReadInt(record, "subshatterSteps", t.subshatterSteps, false, file, path);
    // Pieces carry no outline box of their own, so a re-cut piece would have no depth radius;
    // refusing the setting here keeps such a picture from stopping the game when it starts.
    if (t.subshatterSteps != 0) {
        throw AssetError(file, FieldPath(path, "subshatterSteps"), "must be 0");
    }
    t.seed = ReadInt(record, "seed", t.seed, false, file, path);
    t.fragmentLayer =
        OptionalField<std::string>(record, "fragmentLayer", t.fragmentLayer, file, path);
    t.sortingLayerName =
        OptionalField<std::string>(record, "sortingLayerName", t.sortingLayerName, file, path);
    t.orderInLayer = ReadInt(record, "orderInLayer", t.orderInLayer, false, file, path);
    // Stored as a number; the default is cast to int and the result back, because ReadInt deals
    // only in ints.
    t.shatterType = static_cast<EShatterType>(
        ReadInt(record, "shatterType", static_cast<int>(t.shatterType), false, file, path));
    return t;
}

PictureConfig CatalogueReader::ReadPicture(const nlohmann::json& record, const std::string& file,
                                           const std::string& path) {
    if (!record.is_object()) {
        throw AssetError(file, path, "is not an object");
    }
    // Tested by hand because at() below would throw the JSON library's own exception, which names
    // neither the file nor the path.
    if (!record.contains("template")) {
        throw AssetError(file, FieldPath(path, "template"), "is missing");
    }
    // The template's path is extended here, so a missing name in the first picture is reported as
    // "pictures[0].template.name".
    PictureConfig picture(ReadTemplate(record.at("template"), file, FieldPath(path, "template")),
                          RequireField<std::string>(record, "sprite", file, path));
    picture.thumbnail = OptionalField<std::string>(record, "thumbnail", "", file, path);
    // A picture that leaves this out gets the unlock type numbered 0.
    picture.unlockType =
        static_cast<EPictureUnlockType>(ReadInt(record, "unlockType", 0, false, file, path));
    return picture;
}

ThemeConfig CatalogueReader::ReadTheme(const nlohmann::json& record, const std::string& file) {
    if (!record.is_object()) {
        throw AssetError(file, "", "is not a JSON object");
    }
    ThemeConfig theme;
    theme.themeName = RequireField<std::string>(record, "themeName", file, "");
    // The stored list of unlocked themes gives each name one length byte: a longer name would
    // make every later save of the list fail, and the player's unlocks would not last.
    if (Utf16Units(theme.themeName) > MAX_THEME_NAME_UNITS) {
        throw AssetError(file, "themeName",
                         "is longer than " + std::to_string(MAX_THEME_NAME_UNITS) + " characters");
    }
    // Order and unlock type are required, so the 0 passed with them is never used; for unlockCount
    // below, 0 is the real default.
    theme.order = ReadInt(record, "order", 0, true, file, "");
    theme.themeUnlockType =
        static_cast<EThemeUnlockType>(ReadInt(record, "themeUnlockType", 0, true, file, ""));
    theme.unlockCount = ReadInt(record, "unlockCount", 0, false, file, "");
    theme.winAudio = OptionalField<std::vector<std::string>>(record, "winAudio", {}, file, "");
    theme.background = OptionalField<std::string>(record, "background", "", file, "");
    // A theme without this key is accepted and has no pictures; a key holding anything but an
    // array is an error.
    if (record.contains("pictures")) {
        const auto& pictures = record.at("pictures");
        if (!pictures.is_array()) {
            throw AssetError(file, "pictures", "has the wrong type");
        }
        for (size_t i = 0; i < pictures.size(); ++i) {
            // Pictures keep the order of the file. An error in one of them leaves this method as
            // an exception, so a theme is never returned with some of its pictures dropped.
            theme.pictures.push_back(
                ReadPicture(pictures[i], file, "pictures[" + std::to_string(i) + "]"));
        }
    }
    return theme;
}

}  // namespace vistaloom
