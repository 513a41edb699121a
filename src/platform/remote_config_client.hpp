// The remote-configuration service as the game sees it: built-in defaults, a fetch of fresh
// values (answered from a cache younger than the given expiration), the outcome of the last
// fetch, activation of the fetched values, and reading a value by key. The fetch completion
// always arrives on the main thread. Activated values win over the defaults; a key known to
// neither reads as an empty value.
// Implementations: HttpRemoteConfigClient (desktop) and FakeRemoteConfigClient (tests).
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "platform/remote_config_value.hpp"

namespace vistaloom {

enum class ELastFetchStatus { Success = 0, Failure = 1, Pending = 2 };

class RemoteConfigClient {
public:
    virtual ~RemoteConfigClient() = default;

    // The client the game uses (not owned); null until the app sets one.
    static RemoteConfigClient* DefaultInstance();
    // Makes client (not owned, may be null) the default instance, until World::ResetStatics
    // clears it.
    static void SetDefaultInstance(RemoteConfigClient* client);

    // Replaces the defaults; takes effect at once.
    virtual void SetDefaultsAsync(const std::map<std::string, RemoteConfigValue>& defaults) = 0;
    // Fetches values unless the last successful fetch is younger than cacheExpiration;
    // onComplete runs once, on the main thread, when the fetch has ended either way.
    virtual void FetchAsync(std::chrono::nanoseconds cacheExpiration,
                            std::function<void()> onComplete) = 0;
    // How the last fetch ended; Pending while one runs (and before the first).
    virtual ELastFetchStatus LastFetchStatus() const = 0;
    // Makes the last fetched values the active ones; they apply to reads at once.
    virtual void ActivateAsync() = 0;
    // The active value of key, else its default, else an empty value.
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace vistaloom
