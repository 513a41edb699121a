#include "platform/http_request.hpp"

#include <utility>

namespace vistaloom {

HttpRequest::HttpRequest(HttpRequestInfo requestInfo, HttpCallback callback)
    : info(std::move(requestInfo)), onComplete(std::move(callback)) {}

bool HttpRequest::IsDone() const {
    return done.load();
}

void HttpRequest::Cancel() {
    cancelled.store(true);
}

bool HttpRequest::IsCancelled() const {
    return cancelled.load();
}

void HttpRequest::Complete(HttpResponse result) {
    if (done.load()) {
        return;
    }
    if (cancelled.load()) {
        response = HttpResponse{};
        response.error = "cancelled";
        done.store(true);
        onComplete = nullptr;
        return;
    }
    response = std::move(result);
    done.store(true);
    // Moved out first so a callback that drops the last reference to this request is safe.
    HttpCallback callback = std::move(onComplete);
    onComplete = nullptr;
    if (callback) {
        callback(response);
    }
}

}  // namespace vistaloom
