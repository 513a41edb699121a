/*
 * Keeps values in three layers: defaults, fetched and active. A fetch stays pending until
 * CompleteFetch applies the script, and its values become readable only after ActivateAsync copies
 * them to the active layer.
 */
#include "platform/fake_remote_config_client.hpp"

#include <utility>

namespace vistaloom {

void FakeRemoteConfigClient::ScriptFetch(ELastFetchStatus result,
                                         std::map<std::string, RemoteConfigValue> values) {
    scriptedStatus = result;
    scriptedValues = std::move(values);
}

bool FakeRemoteConfigClient::CompleteFetch() {
    if (!fetchRunning) {
        return false;
    }
    fetchRunning = false;
    status = scriptedStatus;
    // Any other outcome keeps the values of the last successful fetch, which can still be
    // activated.
    if (status == ELastFetchStatus::Success) {
        fetched = scriptedValues;
    }
    // Detached before it runs, so a completion that starts another fetch does not lose its new
    // callback.
    auto onComplete = std::move(pending);
    pending = nullptr;
    if (onComplete) {
        onComplete();
    }
    return true;
}

void FakeRemoteConfigClient::SetDefaultsAsync(
    const std::map<std::string, RemoteConfigValue>& values) {
    defaults = values;
}

void FakeRemoteConfigClient::FetchAsync(std::chrono::nanoseconds cacheExpiration,
                                        std::function<void()> onComplete) {
    expirations.push_back(cacheExpiration);
    status = ELastFetchStatus::Pending;
    pending = std::move(onComplete);
    fetchRunning = true;
}

void FakeRemoteConfigClient::ActivateAsync() {
    ++activations;
    // Replaces the whole layer: a key absent from the latest fetch falls back to its default.
    active = fetched;
}

RemoteConfigValue FakeRemoteConfigClient::GetValue(const std::string& key) const {
    if (const auto found = active.find(key); found != active.end()) {
        return found->second;
    }
    if (const auto found = defaults.find(key); found != defaults.end()) {
        return found->second;
    }
    // A key in neither layer gives a default-constructed value, not an error.
    return RemoteConfigValue();
}

}  // namespace vistaloom
