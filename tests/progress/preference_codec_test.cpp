/*
 * Pins down the exact text PreferenceCodec leaves in a preference store, then checks that it reads
 * back and that damaged text reads as empty. An array becomes one string under one key: Base64 of
 * a marker byte (3 for text, 1 for integers), then either the integers or the text lengths, with
 * the joined texts after a "|". Flags are plain integers. Tests of damaged input place it with
 * Preload, bypassing the codec, and compare the log lines a read leaves.
 */
#include "progress/preference_codec.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory_preferences.hpp"
#include "progress/base64.hpp"
#include "support/log_capture.hpp"

namespace vistaloom {
namespace {

TEST(PreferenceCodecTest, StoredFormsMatchTheSavedData) {
    MemoryPreferences store;
    EXPECT_TRUE(PreferenceCodec::StoreTextArray(store, "names", {"Animals", "Sea"}));
    // "AwcD" decodes to the bytes 3, 7, 3: the text marker, then the lengths of "Animals" and
    // "Sea". The names follow without a separator, so only the lengths tell where one ends.
    EXPECT_EQ(store.GetString("names"), "AwcD|AnimalsSea");
    EXPECT_TRUE(PreferenceCodec::StoreTextArray(store, "none", {}));
    EXPECT_EQ(store.GetString("none"), "Aw==|");

    EXPECT_TRUE(PreferenceCodec::StoreIntArray(store, "ids", {0, 2}));
    // Nine bytes: the marker 1, then 0 and 2 in four bytes each, lowest byte first (02 00 00 00).
    EXPECT_EQ(store.GetString("ids"), "AQAAAAACAAAA");
    EXPECT_TRUE(PreferenceCodec::StoreIntArray(store, "minus", {-1}));
    EXPECT_EQ(store.GetString("minus"), "Af////8=");
    EXPECT_TRUE(PreferenceCodec::StoreIntArray(store, "empty", {}));
    EXPECT_EQ(store.GetString("empty"), "AQ==");

    EXPECT_TRUE(PreferenceCodec::StoreFlag(store, "on", true));
    EXPECT_TRUE(PreferenceCodec::StoreFlag(store, "off", false));
    // The fallback -5 proves the key was written; with a fallback of 0, a missing "off" would pass
    // unnoticed.
    EXPECT_EQ(store.GetInt("on", -5), 1);
    EXPECT_EQ(store.GetInt("off", -5), 0);
}

TEST(PreferenceCodecTest, ValuesReadBackAsStored) {
    MemoryPreferences store;
    // The empty string has a length of 0 and adds nothing to the body. "a|b" survives because the
    // header ends at the first "|", a character Base64 never contains. "Čaj ☕" is 5 units but 8
    // bytes.
    const std::vector<std::string> texts = {"Sea Life", "", "Čaj ☕", "𝄞 clef", "a|b", "Animals"};
    ASSERT_TRUE(PreferenceCodec::StoreTextArray(store, "texts", texts));
    EXPECT_EQ(PreferenceCodec::ReadTextArray(store, "texts"), texts);

    const std::vector<std::int32_t> values = {0, 7, -1, INT32_MIN, INT32_MAX, 256};
    ASSERT_TRUE(PreferenceCodec::StoreIntArray(store, "values", values));
    EXPECT_EQ(PreferenceCodec::ReadIntArray(store, "values"), values);

    PreferenceCodec::StoreTextArray(store, "none", {});
    PreferenceCodec::StoreIntArray(store, "empty", {});
    EXPECT_TRUE(PreferenceCodec::ReadTextArray(store, "none").empty());
    EXPECT_TRUE(PreferenceCodec::ReadIntArray(store, "empty").empty());
}

TEST(PreferenceCodecTest, LengthsCountUtf16Units) {
    MemoryPreferences store;
    // U+1D11E is one code point but two UTF-16 units; "é" one unit in two UTF-8 bytes.
    ASSERT_TRUE(PreferenceCodec::StoreTextArray(store, "k", {"\xF0\x9D\x84\x9E", "\xC3\xA9"}));
    const std::string stored = store.GetString("k");
    const auto header = Base64::Decode(stored.substr(0, stored.find('|')));
    ASSERT_TRUE(header);
    // Marker 3, then 2 units for the clef and 1 for "é". Code points would give 1 and 1, bytes 4
    // and 2.
    EXPECT_EQ(*header, (std::vector<std::uint8_t>{3, 2, 1}));
}

TEST(PreferenceCodecTest, TextLengthLimitIs255Units) {
    MemoryPreferences store;
    LogCapture log;
    // Each length has a single header byte, so 255 is the largest that fits.
    EXPECT_TRUE(PreferenceCodec::StoreTextArray(store, "k", {std::string(255, 'a')}));
    EXPECT_EQ(PreferenceCodec::ReadTextArray(store, "k"),
              std::vector<std::string>{std::string(255, 'a')});

    const std::string before = store.GetString("k");
    // One element over the limit rejects the whole array, the valid "ok" included, and the
    // previous value stays under the key.
    EXPECT_FALSE(PreferenceCodec::StoreTextArray(store, "k", {"ok", std::string(256, 'a')}));
    EXPECT_EQ(store.GetString("k"), before);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               "Strings cannot be longer than 255 characters when setting k"});

    // 128 two-unit code points are 256 units, though only 128 code points.
    std::string pairs;
    for (int i = 0; i < 128; ++i) {
        pairs += "\xF0\x9D\x84\x9E";
    }
    EXPECT_FALSE(PreferenceCodec::StoreTextArray(store, "k", {pairs}));
    EXPECT_FALSE(PreferenceCodec::StoreTextArray(store, "k", {"bad \xFF byte"}));
    EXPECT_EQ(store.GetString("k"), before);
}

struct CorruptCase {
    const char* stored;
    const char* line;
};

TEST(PreferenceCodecTest, UnreadableTextArraysReadAsEmptyWithOneLine) {
    // "AwcD" promises 7 + 3 = 10 units, so the nine of "AnimalsSe" are too few. "AwE=" is 3, 1,
    // and a length of 1 would split the two-unit clef.
    const std::vector<CorruptCase> cases = {
        {"AwcDAnimalsSea", "Corrupt preference file for k"},         // no "|"
        {"Aw|Animals", "Corrupt preference file for k"},             // "|" at position 2
        {"AwcD|AnimalsSe", "Corrupt preference file for k"},         // last element cut short
        {"AwcD|Ani", "Corrupt preference file for k"},               // first element cut short
        {"A*cD|AnimalsSea", "Corrupt preference file for k"},        // header not Base64
        {"AwcD=|AnimalsSea", "Corrupt preference file for k"},       // header length not 4n
        {"AQID|AnimalsSea", "k is not a string array"},              // integer-array marker
        {"AwE=|\xF0\x9D\x84\x9E", "Corrupt preference file for k"},  // half a surrogate pair
        {"AwI=|\xFF\xFE", "Corrupt preference file for k"},          // body not UTF-8
    };
    for (const auto& [stored, line] : cases) {
        SCOPED_TRACE(stored);
        MemoryPreferences store;
        store.Preload("k", std::string(stored));
        LogCapture log;
        EXPECT_TRUE(PreferenceCodec::ReadTextArray(store, "k").empty());
        EXPECT_EQ(log.Lines(), std::vector<std::string>{line});
    }
}

TEST(PreferenceCodecTest, UnreadableIntArraysReadAsEmptyWithOneLine) {
    // Integer data needs 1 + 4n bytes. The last case has 5, so its size fits and only the marker 3
    // gives it away, hence the different message.
    const std::vector<CorruptCase> cases = {
        {"AQAAAAAC", "Corrupt preference file for k"},  // 6 bytes: 1 + 5
        {"", "Corrupt preference file for k"},          // no bytes at all
        {"AQ=A", "Corrupt preference file for k"},      // padding before data
        {"AQAAAA A", "Corrupt preference file for k"},  // not Base64
        {"AQAAAAA", "Corrupt preference file for k"},   // length not 4n
        {"AwAAAAA=", "k is not a Int32 array"},         // text-array marker, 5 bytes
    };
    for (const auto& [stored, line] : cases) {
        SCOPED_TRACE(stored);
        MemoryPreferences store;
        store.Preload("k", std::string(stored));
        LogCapture log;
        EXPECT_TRUE(PreferenceCodec::ReadIntArray(store, "k").empty());
        EXPECT_EQ(log.Lines(), std::vector<std::string>{line});
    }
}

TEST(PreferenceCodecTest, AbsentKeysAndFlagsFallBackQuietly) {
    MemoryPreferences store;
    LogCapture log;
    EXPECT_TRUE(PreferenceCodec::ReadTextArray(store, "missing").empty());
    EXPECT_TRUE(PreferenceCodec::ReadIntArray(store, "missing").empty());
    EXPECT_TRUE(PreferenceCodec::ReadFlag(store, "missing", true));
    EXPECT_FALSE(PreferenceCodec::ReadFlag(store, "missing", false));
    store.Preload("seven", 7);
    store.Preload("minus", -1);
    store.Preload("one", 1);
    // Once a key exists its fallback no longer counts: 7 and -1 read as false against a fallback
    // of true, and 1 reads as true against false.
    EXPECT_FALSE(PreferenceCodec::ReadFlag(store, "seven", true));
    EXPECT_FALSE(PreferenceCodec::ReadFlag(store, "minus", true));
    EXPECT_TRUE(PreferenceCodec::ReadFlag(store, "one", false));
    EXPECT_TRUE(log.Lines().empty());
}

// A store that accepts nothing, as a full disk would.
class RefusingPreferences : public MemoryPreferences {
public:
    // Flags are written with SetInt and arrays with SetString, so these two overrides reach every
    // Store call below.
    bool SetInt(const std::string&, int) override { return false; }
    bool SetString(const std::string&, const std::string&) override { return false; }
};

TEST(PreferenceCodecTest, RefusedWritesReportFalse) {
    RefusingPreferences store;
    EXPECT_FALSE(PreferenceCodec::StoreFlag(store, "f", true));
    EXPECT_FALSE(PreferenceCodec::StoreTextArray(store, "t", {"a"}));
    EXPECT_FALSE(PreferenceCodec::StoreIntArray(store, "i", {1}));
}

}  // namespace
}  // namespace vistaloom
