/*
 * Turns the list of pictures into one JSON text under a preference key and back. Read judges the
 * whole text first and then each entry alone, so one bad entry costs only itself, and it settles
 * the next free id last, from the entries it kept. Store writes the same fields that Read looks
 * for.
 */
#include "mypictures/my_pictures_record.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom {
namespace {

std::optional<MyPicture> ReadEntry(const nlohmann::json& entry) {
    // Each key is checked before it is indexed, because indexing a const JSON object by an absent
    // key is undefined.
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
        !entry.contains("difficulty") || !entry["difficulty"].is_number_integer()) {
        return std::nullopt;
    }
    const std::optional<EPictureDifficulty> difficulty =
        PictureDifficulty::FromNumber(entry["difficulty"].get<int>());
    const int id = entry["id"].get<int>();
    if (!difficulty || id <= 0) {
        return std::nullopt;
    }
    MyPicture picture;
    picture.id = id;
    picture.difficulty = *difficulty;
    // A missing or non-boolean flag reads as not finished, and the entry is still kept.
    picture.finished = entry.contains("finished") && entry["finished"].is_boolean() &&
                       entry["finished"].get<bool>();
    return picture;
}

}  // namespace

MyPicturesRecord MyPicturesRecord::Read(const Preferences& store) {
    MyPicturesRecord record;
    if (!store.HasKey(PreferenceKeys::MY_PICTURES)) {
        return record;
    }
    // With exceptions off, malformed text gives a discarded value, which fails the is_object test
    // below.
    const nlohmann::json stored =
        nlohmann::json::parse(store.GetString(PreferenceKeys::MY_PICTURES), nullptr, false);
    if (!stored.is_object() || !stored.contains("pictures") || !stored["pictures"].is_array()) {
        LogError("my pictures: the stored list cannot be read; it counts as empty");
        record.readable = false;
        return record;
    }
    for (const nlohmann::json& entry : stored["pictures"]) {
        const std::optional<MyPicture> picture = ReadEntry(entry);
        // Of two entries with the same id, the first is kept.
        const bool repeated = picture && std::any_of(record.pictures.begin(), record.pictures.end(),
                                                     [&picture](const MyPicture& kept) {
                                                         return kept.id == picture->id;
                                                     });
        if (!picture || repeated) {
            LogError("my pictures: an entry of the stored list cannot be read and is left out: ",
                     entry.dump());
            continue;
        }
        record.pictures.push_back(*picture);
    }
    int nextId = 1;
    for (const MyPicture& picture : record.pictures) {
        nextId = std::max(nextId, picture.id + 1);
    }
    const nlohmann::json storedNext = stored.value("nextId", nlohmann::json());
    // The stored counter may raise the next id but not lower it. With ids 2 and 5 kept, a stored 9
    // stays 9, so numbers used by removed pictures do not return, while a stored 3 becomes 6.
    record.nextId =
        storedNext.is_number_integer() ? std::max(nextId, storedNext.get<int>()) : nextId;
    return record;
}

bool MyPicturesRecord::Store(Preferences& store) const {
    // Made an array explicitly: without pictures a default value would be written as null, which
    // Read rejects as unreadable.
    nlohmann::json entries = nlohmann::json::array();
    for (const MyPicture& picture : pictures) {
        entries.push_back({{"id", picture.id},
                           {"difficulty", static_cast<int>(picture.difficulty)},
                           {"finished", picture.finished}});
    }
    const nlohmann::json record = {{"nextId", nextId}, {"pictures", entries}};
    return store.SetString(PreferenceKeys::MY_PICTURES, record.dump());
}

}  // namespace vistaloom
