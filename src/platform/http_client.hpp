// Asynchronous web requests. Get and Post return at once with a pending HttpRequest; the answer
// arrives later on the main thread (through the MainThreadQueue the client was built with).
// Implementations: CurlHttpClient (desktop, libcurl) and FakeHttpClient (scripted, for tests).
#pragma once

#include <memory>
#include <string>

#include "platform/http_request.hpp"
#include "platform/http_response.hpp"

namespace vistaloom {

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts the request described by info; onComplete runs on the main thread when it ends.
    virtual std::shared_ptr<HttpRequest> Send(HttpRequestInfo info, HttpCallback onComplete) = 0;

    // Starts a GET of url with optional extra request headers.
    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpCallback onComplete = {},
                                     const HttpHeaders& headers = {});
    // Starts a POST of body (sent as contentType, e.g. "application/json") to url.
    std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& body,
                                      const std::string& contentType, HttpCallback onComplete = {},
                                      const HttpHeaders& headers = {});
};

}  // namespace vistaloom
