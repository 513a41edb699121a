/*
 * Keeps one value per key in a map and a list of the calls made on it. The public reads, writes
 * and group calls pass through Record before touching the map, so a call is listed even when it
 * finds nothing or is refused; Preload goes to the map directly. Reads extend the list too, so
 * even const use from several threads needs outside locking.
 */
#include "platform/memory_preferences.hpp"

#include <cmath>
#include <sstream>
#include <utility>

namespace vistaloom {

namespace {

// Stream formatting gives up to six significant digits, so 0.1f is recorded as "0.1" and
// 1234567.0f as "1.23457e+06".
std::string FloatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void MemoryPreferences::Record(const char* method, const std::string& key,
                               std::string value) const {
    calls.push_back({method, key, std::move(value)});
}

int MemoryPreferences::GetInt(const std::string& key, int defaultValue) const {
    Record("GetInt", key, std::to_string(defaultValue));
    auto found = values.find(key);
    // The kind is checked first because std::get throws on a mismatch. After SetFloat("volume",
    // 1.0f), GetInt("volume", 7) returns 7.
    if (found == values.end() || !std::holds_alternative<int>(found->second)) {
        return defaultValue;
    }
    return std::get<int>(found->second);
}

float MemoryPreferences::GetFloat(const std::string& key, float defaultValue) const {
    Record("GetFloat", key, FloatText(defaultValue));
    auto found = values.find(key);
    if (found == values.end() || !std::holds_alternative<float>(found->second)) {
        return defaultValue;
    }
    return std::get<float>(found->second);
}

std::string MemoryPreferences::GetString(const std::string& key,
                                         const std::string& defaultValue) const {
    Record("GetString", key, defaultValue);
    auto found = values.find(key);
    if (found == values.end() || !std::holds_alternative<std::string>(found->second)) {
        return defaultValue;
    }
    return std::get<std::string>(found->second);
}

bool MemoryPreferences::HasKey(const std::string& key) const {
    Record("HasKey", key, "");
    // The kind plays no part: a key holding a float exists, though GetInt gives its default for
    // it.
    return values.count(key) != 0;
}

bool MemoryPreferences::SetInt(const std::string& key, int value) {
    Record("SetInt", key, std::to_string(value));
    // Replaces a value of any kind, so the key then reads only as an int.
    values[key] = value;
    return true;
}

bool MemoryPreferences::SetFloat(const std::string& key, float value) {
    Record("SetFloat", key, FloatText(value));
    // Like the device store, which cannot hold NaN: the old value stays.
    if (std::isnan(value)) {
        return false;
    }
    values[key] = value;
    return true;
}

bool MemoryPreferences::SetString(const std::string& key, const std::string& value) {
    Record("SetString", key, value);
    values[key] = value;
    return true;
}

void MemoryPreferences::DeleteKey(const std::string& key) {
    Record("DeleteKey", key, "");
    values.erase(key);
}

void MemoryPreferences::BeginGroup() {
    Record("BeginGroup", "", "");
}

bool MemoryPreferences::EndGroup() {
    Record("EndGroup", "", "");
    return true;
}

void MemoryPreferences::Preload(const std::string& key, int value) {
    values[key] = value;
}

// Takes NaN as it is, unlike SetFloat. Pass 0.5f, not 0.5: a double fits the int and float
// overloads equally, so the call would not compile.
void MemoryPreferences::Preload(const std::string& key, float value) {
    values[key] = value;
}

void MemoryPreferences::Preload(const std::string& key, const std::string& value) {
    values[key] = value;
}

// Returns copies, which stay valid after ClearCalls; an unknown name gives an empty list.
std::vector<MemoryPreferences::Call> MemoryPreferences::CallsOf(const std::string& method) const {
    std::vector<Call> matching;
    for (const auto& call : calls) {
        if (call.method == method) {
            matching.push_back(call);
        }
    }
    return matching;
}

}  // namespace vistaloom
