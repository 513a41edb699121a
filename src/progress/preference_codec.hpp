// Stored forms of flags, text arrays and integer arrays on top of the preference store, which
// keeps only integers, floats and texts. These forms are saved data on players' devices:
//   flag          integer 1 (true) or 0 (false)
//   text array    Base64(03, one UTF-16 length byte per element) + "|" + elements joined
//                 (Animals, Sea -> "AwcD|AnimalsSea"; empty -> "Aw==|")
//   integer array Base64(01, each value as 4 little-endian bytes)
//                 (0, 2 -> "AQAAAAACAAAA"; -1 -> "Af////8="; empty -> "AQ==")
// Reading never fails loudly: an absent key gives the default or an empty array, an unreadable
// record an empty array and one developer-log line. Texts are UTF-8 in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/preferences.hpp"

namespace vistaloom {

class PreferenceCodec {
public:
    PreferenceCodec() = delete;

    // Stores value as the integer 1 or 0; false when the store refuses it.
    static bool StoreFlag(Preferences& store, const std::string& key, bool value);
    // True exactly when the stored integer is 1; defaultValue when the key is absent.
    static bool ReadFlag(const Preferences& store, const std::string& key, bool defaultValue);
    // True for a stored 1, false for a stored 0, defaultValue for anything else (absent, another
    // number, another kind), so a damaged record reads as the default.
    static bool ReadExactFlag(const Preferences& store, const std::string& key, bool defaultValue);

    // Stores texts as a text array; false, leaving the stored value as it was, when an element is
    // 256 UTF-16 units or longer, is not valid UTF-8, or the store refuses the value.
    static bool StoreTextArray(Preferences& store, const std::string& key,
                               const std::vector<std::string>& texts);
    // The stored text array; empty when absent or unreadable.
    static std::vector<std::string> ReadTextArray(const Preferences& store, const std::string& key);
    // As ReadTextArray, but nothing when the stored record is unreadable, so a caller can tell a
    // damaged record from an empty one.
    static std::optional<std::vector<std::string>> TryReadTextArray(const Preferences& store,
                                                                    const std::string& key);

    // Stores values as an integer array; false when the store refuses it.
    static bool StoreIntArray(Preferences& store, const std::string& key,
                              const std::vector<std::int32_t>& values);
    // The stored integer array; empty when absent or unreadable.
    static std::vector<std::int32_t> ReadIntArray(const Preferences& store, const std::string& key);
};

}  // namespace vistaloom
