/*
 * Turns flags, string lists and 32-bit integer lists into values the preference store can hold,
 * and back. A list record starts with a marker byte for its kind, which the reader checks before
 * it uses the elements. String records keep element lengths in a Base64 header and the characters
 * as plain text after a bar, so the UTF-8 helpers translate between stored UTF-16 lengths and byte
 * offsets. No state is kept between calls.
 */
#include "progress/preference_codec.hpp"

#include <optional>

#include "engine/core/log.hpp"
#include "progress/base64.hpp"

namespace vistaloom {
namespace {

// Saved records carry these bytes: changing either value makes existing lists fail the marker
// check on reading.
constexpr std::uint8_t TEXT_ARRAY_MARKER = 3;
constexpr std::uint8_t INT_ARRAY_MARKER = 1;
// Each length is stored in one byte, so 255 is the largest the header can express.
constexpr std::size_t MAX_TEXT_UNITS = 255;
// A valid text array header is at least 4 Base64 characters.
constexpr std::size_t MIN_HEADER_CHARACTERS = 4;

// Size in bytes of the UTF-8 sequence starting at text[at] and its length in UTF-16 units, or
// nothing when the bytes there are not well-formed UTF-8.
struct CodePoint {
    std::size_t bytes;
    std::size_t units;
};

// Requires at < text.size(); at the end, the terminating null would count as a character. The lead
// byte gives the size and the first value bits, and each continuation byte adds six more. E2 82 AC
// builds 0x2, 0x82, 0x20AC: 3 bytes, 1 unit.
std::optional<CodePoint> NextCodePoint(const std::string& text, std::size_t at) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the one-byte test below.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t size = 0;
    std::uint32_t value = 0;
    if (lead < 0x80) {
        return CodePoint{1, 1};
    }
    // C0 and C1 could only begin overlong forms of ASCII. Excluding them here is why the later
    // overlong test needs only sizes 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Must come before the loop, which reads the continuation bytes without a bounds check.
    if (at + size > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // These forms pass the bit pattern checks but are not UTF-8: E0 80 80 gives 0 in three bytes,
    // ED A0 80 gives the surrogate 0xD800, and F4 90 80 80 gives 0x110000.
    const bool overlong = (size == 3 && value < 0x800) || (size == 4 && value < 0x10000);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF) {
        return std::nullopt;
    }
    // UTF-16 writes values from 0x10000 up as a surrogate pair, hence two units.
    return CodePoint{size, value >= 0x10000 ? 2u : 1u};
}

// Length of a UTF-8 text in UTF-16 code units; nothing when it is not valid UTF-8.
std::optional<std::size_t> Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto point = NextCodePoint(text, at);
        if (!point) {
            return std::nullopt;
        }
        at += point->bytes;
        units += point->units;
    }
    return units;
}

// Byte length of the first `units` UTF-16 units of text from byte `at`; nothing when the text
// ends first, is not valid UTF-8, or the count would split a surrogate pair.
std::optional<std::size_t> BytesForUnits(const std::string& text, std::size_t at,
                                         std::size_t units) {
    std::size_t bytes = 0;
    // Zero units never touch the text, so an empty last element is accepted even when at equals
    // text.size().
    while (units > 0) {
        if (at + bytes >= text.size()) {
            return std::nullopt;
        }
        const auto point = NextCodePoint(text, at + bytes);
        // With one unit left, a two-unit character would be split, and the unsigned subtraction
        // below would wrap around.
        if (!point || point->units > units) {
            return std::nullopt;
        }
        bytes += point->bytes;
        units -= point->units;
    }
    return bytes;
}

void LogCorrupt(const std::string& key) {
    LogError("Corrupt preference file for ", key);
}

}  // namespace

bool PreferenceCodec::StoreFlag(Preferences& store, const std::string& key, bool value) {
    return store.SetInt(key, value ? 1 : 0);
}

bool PreferenceCodec::ReadFlag(const Preferences& store, const std::string& key,
                               bool defaultValue) {
    // A stored number other than 0 or 1 reads as false here, whatever the default; ReadExactFlag
    // returns the default instead.
    return store.GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool PreferenceCodec::ReadExactFlag(const Preferences& store, const std::string& key,
                                    bool defaultValue) {
    constexpr int NOT_A_FLAG = -1;
    switch (store.GetInt(key, NOT_A_FLAG)) {
        case 0:
            return false;
        case 1:
            return true;
        default:
            return defaultValue;
    }
}

bool PreferenceCodec::StoreTextArray(Preferences& store, const std::string& key,
                                     const std::vector<std::string>& texts) {
    // Header and body grow in step, one length byte per element. The list "é", "" gives the bytes
    // 03 01 00 and the record "AwEA|é": one unit, though "é" takes two bytes.
    std::vector<std::uint8_t> header;
    header.reserve(texts.size() + 1);
    header.push_back(TEXT_ARRAY_MARKER);
    std::string body;
    for (const std::string& text : texts) {
        const auto units = Utf16Length(text);
        if (!units) {
            LogError("Strings must be valid UTF-8 when setting ", key);
            return false;
        }
        if (*units > MAX_TEXT_UNITS) {
            LogError("Strings cannot be longer than 255 characters when setting ", key);
            return false;
        }
        header.push_back(static_cast<std::uint8_t>(*units));
        body += text;
    }
    // Elements may contain bars without escaping, because Base64 has none and the reader splits at
    // the first one.
    return store.SetString(key, Base64::Encode(header) + "|" + body);
}

std::vector<std::string> PreferenceCodec::ReadTextArray(const Preferences& store,
                                                        const std::string& key) {
    return TryReadTextArray(store, key).value_or(std::vector<std::string>());
}

std::optional<std::vector<std::string>> PreferenceCodec::TryReadTextArray(const Preferences& store,
                                                                          const std::string& key) {
    if (!store.HasKey(key)) {
        return std::vector<std::string>();
    }
    const std::string stored = store.GetString(key);
    const std::size_t bar = stored.find('|');
    // Even an empty list has the four-character header "Aw==", so a shorter prefix cannot hold the
    // marker read below.
    if (bar == std::string::npos || bar < MIN_HEADER_CHARACTERS) {
        LogCorrupt(key);
        return std::nullopt;
    }
    // A header that is not Base64 cannot be decoded at all: the record counts as corrupt.
    const auto header = Base64::Decode(stored.substr(0, bar));
    if (!header) {
        LogCorrupt(key);
        return std::nullopt;
    }
    // An integer list has no bar and was already rejected above as corrupt; this catches a record
    // with a bar but a different marker.
    if ((*header)[0] != TEXT_ARRAY_MARKER) {
        LogError(key, " is not a string array");
        return std::nullopt;
    }
    std::vector<std::string> texts;
    texts.reserve(header->size() - 1);
    // Byte offset into the whole record. For "AwcD|AnimalsSea" the bar is at 4, and at moves from
    // 5 to 12 to 15.
    std::size_t at = bar + 1;
    for (std::size_t i = 1; i < header->size(); ++i) {
        const auto bytes = BytesForUnits(stored, at, (*header)[i]);
        if (!bytes) {
            LogCorrupt(key);
            return std::nullopt;
        }
        texts.push_back(stored.substr(at, *bytes));
        at += *bytes;
    }
    return texts;
}

bool PreferenceCodec::StoreIntArray(Preferences& store, const std::string& key,
                                    const std::vector<std::int32_t>& values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(values.size() * 4 + 1);
    bytes.push_back(INT_ARRAY_MARKER);
    for (const std::int32_t value : values) {
        // The unsigned copy keeps the two's complement bits, so negative values split into bytes
        // like others. 258 is written as 02 01 00 00.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
        }
    }
    return store.SetString(key, Base64::Encode(bytes));
}

std::vector<std::int32_t> PreferenceCodec::ReadIntArray(const Preferences& store,
                                                        const std::string& key) {
    if (!store.HasKey(key)) {
        return {};
    }
    // Text that is not Base64 cannot be decoded: it reads like any other corrupt record.
    const auto bytes = Base64::Decode(store.GetString(key));
    // The empty test must precede size() - 1, which would wrap around, and the marker read. Valid
    // sizes are 1, 5, 9 and so on.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        LogCorrupt(key);
        return {};
    }
    if ((*bytes)[0] != INT_ARRAY_MARKER) {
        LogError(key, " is not a ", "Int32", " array");
        return {};
    }
    std::vector<std::int32_t> values;
    values.reserve((bytes->size() - 1) / 4);
    for (std::size_t at = 1; at < bytes->size(); at += 4) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            // Widen before shifting: a plain byte would be promoted to signed int, and a top byte
            // of 0x80 or more would reach its sign bit.
            bits |= static_cast<std::uint32_t>((*bytes)[at + i]) << (8 * i);
        }
        values.push_back(static_cast<std::int32_t>(bits));
    }
    return values;
}

}  // namespace vistaloom
