// The preference store's test double: values in memory, with the same kind rules as the device
// store (a key read as another kind gives the caller's default; a NaN float is not stored). Records
// every call so a test can check what was read and written, and can be preloaded without recording.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/preferences.hpp"

namespace vistaloom {

class MemoryPreferences : public Preferences {
public:
    // One recorded call: the method name ("GetInt", "SetString", "DeleteKey"...), the key, and the
    // value written or the default passed, as text (empty for HasKey and DeleteKey).
    struct Call {
        std::string method;
        std::string key;
        std::string value;
    };

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;

    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    // Recorded as "BeginGroup" and "EndGroup"; values change at once either way.
    void BeginGroup() override;
    bool EndGroup() override;

    // Stores a value without recording a call.
    void Preload(const std::string& key, int value);
    // Stores a value without recording a call.
    void Preload(const std::string& key, float value);
    // Stores a value without recording a call.
    void Preload(const std::string& key, const std::string& value);

    // Every call so far, in order.
    const std::vector<Call>& Calls() const { return calls; }
    // The recorded calls of one method, in order.
    std::vector<Call> CallsOf(const std::string& method) const;
    // Forgets the recorded calls (keeps the values).
    void ClearCalls() { calls.clear(); }

private:
    using Value = std::variant<int, float, std::string>;

    void Record(const char* method, const std::string& key, std::string value) const;

    std::map<std::string, Value> values;
    mutable std::vector<Call> calls;
};

}  // namespace vistaloom
