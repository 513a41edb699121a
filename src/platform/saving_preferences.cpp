/*
 * Forwards each call to the wrapped store and runs a callback once a change has left no group
 * open. Reads pass straight through; changes end in Saved, which relies on a group depth counted
 * here in step with the store's own.
 */
#include "platform/saving_preferences.hpp"

#include <utility>

namespace vistaloom {

SavingPreferences::SavingPreferences(Preferences& wrapped, std::function<void()> onTransaction)
    : store(wrapped), save(std::move(onTransaction)) {}

int SavingPreferences::GetInt(const std::string& key, int defaultValue) const {
    return store.GetInt(key, defaultValue);
}

float SavingPreferences::GetFloat(const std::string& key, float defaultValue) const {
    return store.GetFloat(key, defaultValue);
}

std::string SavingPreferences::GetString(const std::string& key,
                                         const std::string& defaultValue) const {
    return store.GetString(key, defaultValue);
}

bool SavingPreferences::HasKey(const std::string& key) const {
    return store.HasKey(key);
}

bool SavingPreferences::SetInt(const std::string& key, int value) {
    return Saved(store.SetInt(key, value));
}

bool SavingPreferences::SetFloat(const std::string& key, float value) {
    return Saved(store.SetFloat(key, value));
}

bool SavingPreferences::SetString(const std::string& key, const std::string& value) {
    return Saved(store.SetString(key, value));
}

void SavingPreferences::DeleteKey(const std::string& key) {
    store.DeleteKey(key);
    Saved(true);
}

void SavingPreferences::BeginGroup() {
    ++groupDepth;
    store.BeginGroup();
}

bool SavingPreferences::EndGroup() {
    // An unmatched EndGroup leaves the depth at 0; a negative depth would keep Saved from running
    // the callback.
    if (groupDepth > 0) {
        --groupDepth;
    }
    return Saved(store.EndGroup());
}

// Runs after the store has done its work, and even when it refused the value; an empty callback is
// skipped.
bool SavingPreferences::Saved(bool stored) {
    if (groupDepth == 0 && save) {
        save();
    }
    return stored;
}

}  // namespace vistaloom
