// The web client's test double. Answers come from a script (per address), every request is
// recorded, and completions go through the MainThreadQueue like the real client's, so code under
// test sees them on a later drain. Unscripted addresses fail like an unreachable server. With
// holding on, requests stay pending until the test releases them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "platform/http_client.hpp"

namespace vistaloom {

class FakeHttpClient : public HttpClient {
public:
    // The error given for an address with no scripted answer.
    static constexpr const char* UNSCRIPTED_ERROR = "Could not connect to server";

    explicit FakeHttpClient(MainThreadQueue& queue);

    // Records the request and answers it from the script (or holds it).
    std::shared_ptr<HttpRequest> Send(HttpRequestInfo info, HttpCallback onComplete) override;

    // Answers every later request for url (any method) with response.
    void SetResponse(const std::string& url, HttpResponse response);
    // Answers url with that status and body and no error.
    void SetResponse(const std::string& url, int status, const std::string& body);
    // Makes every later request for url fail with error (no status).
    void SetError(const std::string& url, const std::string& error);
    // While on, new requests are not answered until released.
    void SetHolding(bool hold) { holding = hold; }
    // Answers every held request from the script as it stands now; returns how many.
    int ReleaseHeld();

    // Every request so far, in order.
    const std::vector<HttpRequestInfo>& Requests() const { return requests; }
    // The requests sent to url, in order.
    std::vector<HttpRequestInfo> RequestsTo(const std::string& url) const;

private:
    void Answer(const std::shared_ptr<HttpRequest>& request);

    MainThreadQueue& queue;
    std::map<std::string, HttpResponse> script;
    std::vector<HttpRequestInfo> requests;
    std::vector<std::shared_ptr<HttpRequest>> held;
    bool holding = false;
};

}  // namespace vistaloom
