// The device's persistent key-value store: integer, float and text values under text keys.
// Reading a key stored as another kind gives the caller's default. Every Set outside a group is
// durable when it returns true. A value the store cannot take (a NaN float) returns false and
// keeps the old value; a write the disk refuses returns false too, but the device store keeps the
// new value for the run and saves it with a later write.
//
// Writes that belong together go in a group (see PreferencesGroup): they reach the disk together,
// in one transaction with one sync, when the outermost group ends, so a crash leaves either all of
// them or none. Inside a group a Set only says whether the value was accepted.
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

    // Opens a group of writes; groups nest, and only the outermost one commits.
    virtual void BeginGroup() = 0;
    // Closes a group; at the outermost one, commits its writes and returns whether they are
    // durable. Inner groups return true.
    virtual bool EndGroup() = 0;
};

// Keeps the writes made during its lifetime in one group of store.
class PreferencesGroup {
public:
    explicit PreferencesGroup(Preferences& preferences) : store(preferences) { store.BeginGroup(); }
    ~PreferencesGroup() { store.EndGroup(); }
    PreferencesGroup(const PreferencesGroup&) = delete;
    PreferencesGroup& operator=(const PreferencesGroup&) = delete;

private:
    Preferences& store;
};

}  // namespace vistaloom
