/*
 * Keeps three layers of values: defaults, the last fetched document and the active set that
 * lookups read first. A fetch only replaces the fetched layer, so new values stay invisible to
 * GetValue until ActivateAsync copies them over. Fetches answered without a request report through
 * the main queue, the others through the HTTP callback, and both set the status before calling
 * onComplete.
 */
#include "platform/http_remote_config_client.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.hpp"

namespace vistaloom {
namespace {

constexpr double FETCH_TIMEOUT_SECONDS = 10.0;

}  // namespace

HttpRemoteConfigClient::HttpRemoteConfigClient(HttpClient& httpClient, MainThreadQueue& mainQueue,
                                               std::string documentAddress)
    : http(httpClient), queue(mainQueue), address(std::move(documentAddress)) {}

// The HTTP callbacks hold a raw this, so each tracked request must be cancelled here; the flag
// covers completions already posted by Finish.
HttpRemoteConfigClient::~HttpRemoteConfigClient() {
    *alive = false;
    for (const auto& request : running) {
        request->Cancel();
    }
}

void HttpRemoteConfigClient::SetDefaultsAsync(
    const std::map<std::string, RemoteConfigValue>& values) {
    defaults = values;
}

void HttpRemoteConfigClient::FetchAsync(std::chrono::nanoseconds cacheExpiration,
                                        std::function<void()> onComplete) {
    if (address.empty()) {
        LogWarning("Remote configuration fetch failed: no address is set");
        Finish(ELastFetchStatus::Failure, std::move(onComplete));
        return;
    }
    // With an expiration of 60 s, a call 45 s after the last success sends nothing and reports
    // Success; at 60 s it fetches again. Zero always fetches.
    if (lastSuccess && Clock::now() - *lastSuccess < cacheExpiration) {
        Finish(ELastFetchStatus::Success, std::move(onComplete));
        return;
    }
    status = ELastFetchStatus::Pending;
    HttpRequestInfo info;
    info.url = address;
    info.timeoutSeconds = FETCH_TIMEOUT_SECONDS;
    // Drops finished requests so the list doesn't grow with every fetch.
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](const auto& request) { return request->IsDone(); }),
                  running.end());
    running.push_back(http.Send(
        std::move(info), [this, onComplete = std::move(onComplete)](const HttpResponse& response) {
            std::optional<std::map<std::string, RemoteConfigValue>> document;
            if (!response.Ok()) {
                LogWarning("Remote configuration fetch failed: ",
                           response.error.empty() ? "status " + std::to_string(response.status)
                                                  : response.error);
            } else if (!(document = ParseDocument(response.body))) {
                LogWarning("Remote configuration fetch failed: the answer is not a JSON object");
            }
            // A failure leaves fetched and lastSuccess alone, so earlier values can still be
            // activated.
            if (document) {
                fetched = std::move(*document);
                lastSuccess = Clock::now();
                status = ELastFetchStatus::Success;
            } else {
                status = ELastFetchStatus::Failure;
            }
            if (onComplete) {
                onComplete();
            }
        }));
}

void HttpRemoteConfigClient::Finish(ELastFetchStatus result, std::function<void()> onComplete) {
    status = result;
    // Posting keeps onComplete from running inside FetchAsync. The task holds its own share of the
    // flag, which it can read after the client is destroyed.
    queue.Post([stillAlive = alive, onComplete = std::move(onComplete)] {
        if (*stillAlive && onComplete) {
            onComplete();
        }
    });
}

void HttpRemoteConfigClient::ActivateAsync() {
    // Replaces the whole set: a key missing from the new document falls back to its default.
    if (lastSuccess) {
        active = fetched;
    }
}

RemoteConfigValue HttpRemoteConfigClient::GetValue(const std::string& key) const {
    if (const auto found = active.find(key); found != active.end()) {
        return found->second;
    }
    if (const auto found = defaults.find(key); found != defaults.end()) {
        return found->second;
    }
    return RemoteConfigValue();
}

std::optional<std::map<std::string, RemoteConfigValue>> HttpRemoteConfigClient::ParseDocument(
    const std::string& body) {
    // The false turns off exceptions: malformed text yields a discarded value, which is not an
    // object.
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, RemoteConfigValue> values;
    for (const auto& [key, value] : document.items()) {
        // A JSON true is stored as "true", and null as the text "null", which hides the default.
        values.emplace(
            key, RemoteConfigValue(value.is_string() ? value.get<std::string>() : value.dump()));
    }
    return values;
}

}  // namespace vistaloom
