// One asynchronous web request. Clients hand it out as a shared pointer; a timed sequence can
// wait on it (it is an AsyncOperation). Its completion, the IsDone flip and the callback, happens
// only on the main thread, when the client's posted task runs during MainThreadQueue::Drain.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "engine/core/async_operation.hpp"
#include "platform/http_response.hpp"

namespace vistaloom {

// What to send. Clients fill it from Get/Post; a timeout of 0 means the client's default.
struct HttpRequestInfo {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    std::string contentType;
    double timeoutSeconds = 0.0;
    // Drops the response body as it arrives (only the status and headers are wanted).
    bool discardBody = false;
};

// Runs on the main thread once, with the final response.
using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpRequest : public AsyncOperation {
public:
    HttpRequest(HttpRequestInfo info, HttpCallback onComplete);

    // True once the response is in and delivered on the main thread.
    bool IsDone() const override;
    // The final response; meaningful once IsDone().
    const HttpResponse& Response() const { return response; }
    // What was asked for.
    const HttpRequestInfo& Info() const { return info; }

    // Asks for the request to stop (any thread). It still completes, so waiting sequences go on,
    // but with the error "cancelled" and without running the callback.
    void Cancel();
    // True once Cancel was called.
    bool IsCancelled() const;

    // For clients, on the main thread: stores the response, marks the request done and runs the
    // callback (unless cancelled). Later calls are ignored.
    void Complete(HttpResponse result);

private:
    HttpRequestInfo info;
    HttpCallback onComplete;
    HttpResponse response;
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
};

}  // namespace vistaloom
