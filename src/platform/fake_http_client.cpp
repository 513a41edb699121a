/*
 * Stands in for the network by looking each address up in a script and posting the outcome to the
 * main thread queue. Send records the request, then either answers it or parks it in `held`; both
 * routes end in Answer, so held requests behave like the rest once released.
 */
#include "platform/fake_http_client.hpp"

#include <utility>

namespace vistaloom {

FakeHttpClient::FakeHttpClient(MainThreadQueue& mainQueue) : queue(mainQueue) {}

std::shared_ptr<HttpRequest> FakeHttpClient::Send(HttpRequestInfo info, HttpCallback onComplete) {
    // Copied before `info` is moved into the request below.
    requests.push_back(info);
    auto request = std::make_shared<HttpRequest>(std::move(info), std::move(onComplete));
    if (holding) {
        held.push_back(request);
    } else {
        Answer(request);
    }
    return request;
}

void FakeHttpClient::SetResponse(const std::string& url, HttpResponse response) {
    script[url] = std::move(response);
}

void FakeHttpClient::SetResponse(const std::string& url, int status, const std::string& body) {
    HttpResponse response;
    response.status = status;
    response.body = body;
    SetResponse(url, std::move(response));
}

void FakeHttpClient::SetError(const std::string& url, const std::string& error) {
    HttpResponse response;
    response.error = error;
    SetResponse(url, std::move(response));
}

int FakeHttpClient::ReleaseHeld() {
    std::vector<std::shared_ptr<HttpRequest>> releasing;
    // Holding itself stays as it was, so requests sent after the release are parked again if it is
    // on.
    releasing.swap(held);
    for (const auto& request : releasing) {
        Answer(request);
    }
    return static_cast<int>(releasing.size());
}

std::vector<HttpRequestInfo> FakeHttpClient::RequestsTo(const std::string& url) const {
    std::vector<HttpRequestInfo> matching;
    for (const auto& request : requests) {
        if (request.url == url) {
            matching.push_back(request);
        }
    }
    return matching;
}

void FakeHttpClient::Answer(const std::shared_ptr<HttpRequest>& request) {
    HttpResponse response;
    // Looked up when answering, not when sending, so a held request gets a script set after it was
    // sent.
    auto found = script.find(request->Info().url);
    if (found != script.end()) {
        response = found->second;
    } else {
        response.error = UNSCRIPTED_ERROR;
    }
    if (request->Info().discardBody) {
        response.body.clear();
    }
    // The lambda shares ownership, keeping the request alive until the queue drains even if the
    // sender dropped it.
    queue.Post([request, response = std::move(response)]() mutable {
        request->Complete(std::move(response));
    });
}

}  // namespace vistaloom
