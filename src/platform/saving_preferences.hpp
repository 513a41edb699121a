// Preferences that tell after every finished transaction of the store they wrap: a change outside
// a group, or the end of the outermost group. The web build saves the data folder to the page's
// IndexedDB there.
#pragma once

#include <functional>

#include "platform/preferences.hpp"

namespace vistaloom {

class SavingPreferences : public Preferences {
public:
    // `store` must outlive this; `save` runs after each of its transactions.
    SavingPreferences(Preferences& store, std::function<void()> save);

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;

    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

    void BeginGroup() override;
    bool EndGroup() override;

private:
    // Saves when no group is open; returns `stored`.
    bool Saved(bool stored);

    Preferences& store;
    std::function<void()> save;
    int groupDepth = 0;
};

}  // namespace vistaloom
