// Test double of the remote-configuration client. A test scripts what the next fetch returns,
// then ends it with CompleteFetch (the completion runs right there, as on the main thread). It
// records the defaults, the cache expirations asked for and the activations.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/remote_config_client.hpp"

namespace vistaloom {

class FakeRemoteConfigClient : public RemoteConfigClient {
public:
    // The next fetch ends with status; on Success its values are the fetched ones.
    void ScriptFetch(ELastFetchStatus result, std::map<std::string, RemoteConfigValue> values = {});
    // Ends the running fetch as scripted and runs its completion; false when none runs.
    bool CompleteFetch();

    void SetDefaultsAsync(const std::map<std::string, RemoteConfigValue>& values) override;
    void FetchAsync(std::chrono::nanoseconds cacheExpiration,
                    std::function<void()> onComplete) override;
    ELastFetchStatus LastFetchStatus() const override { return status; }
    void ActivateAsync() override;
    RemoteConfigValue GetValue(const std::string& key) const override;

    // The defaults set last.
    const std::map<std::string, RemoteConfigValue>& Defaults() const { return defaults; }
    // The cache expiration of every fetch, in order.
    const std::vector<std::chrono::nanoseconds>& FetchExpirations() const { return expirations; }
    // How many times ActivateAsync was called.
    int ActivateCount() const { return activations; }

private:
    ELastFetchStatus scriptedStatus = ELastFetchStatus::Failure;
    std::map<std::string, RemoteConfigValue> scriptedValues;
    std::function<void()> pending;
    bool fetchRunning = false;
    ELastFetchStatus status = ELastFetchStatus::Pending;
    std::map<std::string, RemoteConfigValue> defaults;
    std::map<std::string, RemoteConfigValue> fetched;
    std::map<std::string, RemoteConfigValue> active;
    std::vector<std::chrono::nanoseconds> expirations;
    int activations = 0;
};

}  // namespace vistaloom
