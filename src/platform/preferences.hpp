// The device's persistent key-value store: integer, float and text values under text keys.
// Reading a key stored as another kind gives the caller's default. Every Set is durable when it
// returns true; a refused write (full disk, a NaN float) returns false and keeps the old value.
#pragma once

#include <string>

namespace vistaloom {

class Preferences {
public:
    virtual ~Preferences() = default;

    // The integer under key; defaultValue when absent or of another kind.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    // The float under key; defaultValue when absent or of another kind.
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    // The text under key; defaultValue when absent or of another kind.
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    // True when a value of any kind is stored under key.
    virtual bool HasKey(const std::string& key) const = 0;

    // Stores an integer under key, replacing any value; false when the store refuses it.
    virtual bool SetInt(const std::string& key, int value) = 0;
    // Stores a float under key, replacing any value; false when the store refuses it.
    virtual bool SetFloat(const std::string& key, float value) = 0;
    // Stores a text under key, replacing any value; false when the store refuses it.
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    // Removes key and its value, if any.
    virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace vistaloom
