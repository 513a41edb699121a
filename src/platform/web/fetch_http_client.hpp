// Web requests through the browser's fetch (emscripten's Fetch API). The browser answers on the
// page's one thread between two frames; the completion is posted to the queue, so it reaches the
// game in a frame, as on the desktop. The page's origin rules apply: an address on another origin
// answers only when that server allows it.
#pragma once

#include "engine/core/main_thread_queue.hpp"
#include "platform/http_client.hpp"

namespace vistaloom {

class FetchHttpClient : public HttpClient {
public:
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 15.0;

    explicit FetchHttpClient(MainThreadQueue& queue);

    std::shared_ptr<HttpRequest> Send(HttpRequestInfo info, HttpCallback onComplete) override;

private:
    MainThreadQueue& queue;
};

}  // namespace vistaloom
