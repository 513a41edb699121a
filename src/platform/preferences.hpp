// The device's persistent key-value store: integer, float and text values under text keys.
// Reading a key stored as another kind gives the caller's default. Every Set is durable when it
// returns.
#pragma once

#include <string>

namespace vistaloom {

class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual bool HasKey(const std::string& key) const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace vistaloom
