// Desktop remote configuration: fetches a JSON object of key -> value from one address (a
// setting) with a GET. String values are taken as they are, other values as their JSON text, so
// 45 and "45" both read as the integer 45. No address, no answer, a non-2xx status or a body that
// is not a JSON object: the fetch fails and the values stay as they were. Successful fetches are
// kept in memory for the cache expiration the caller gives.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "platform/http_client.hpp"
#include "platform/remote_config_client.hpp"

namespace vistaloom {

class HttpRemoteConfigClient : public RemoteConfigClient {
public:
    using Clock = std::chrono::steady_clock;

    // Fetches from address (empty: every fetch fails) through http; completions go through
    // queue. Both must outlive the client.
    HttpRemoteConfigClient(HttpClient& http, MainThreadQueue& queue, std::string address);
    // Cancels a fetch still running; its completion is then never called.
    ~HttpRemoteConfigClient() override;
    HttpRemoteConfigClient(const HttpRemoteConfigClient&) = delete;
    HttpRemoteConfigClient& operator=(const HttpRemoteConfigClient&) = delete;

    void SetDefaultsAsync(const std::map<std::string, RemoteConfigValue>& defaults) override;
    void FetchAsync(std::chrono::nanoseconds cacheExpiration,
                    std::function<void()> onComplete) override;
    ELastFetchStatus LastFetchStatus() const override { return status; }
    void ActivateAsync() override;
    RemoteConfigValue GetValue(const std::string& key) const override;

    // Reads a fetched document; nothing when it is not a JSON object.
    static std::optional<std::map<std::string, RemoteConfigValue>> ParseDocument(
        const std::string& body);

private:
    void Finish(ELastFetchStatus result, std::function<void()> onComplete);

    HttpClient& http;
    MainThreadQueue& queue;
    std::string address;
    std::map<std::string, RemoteConfigValue> defaults;
    std::map<std::string, RemoteConfigValue> fetched;
    std::map<std::string, RemoteConfigValue> active;
    std::optional<Clock::time_point> lastSuccess;
    ELastFetchStatus status = ELastFetchStatus::Pending;
    std::vector<std::shared_ptr<HttpRequest>> running;
    // Lets a completion posted to the queue notice that the client has gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vistaloom
