/*
 * Turns the arguments of a plain GET or POST into an HttpRequestInfo and passes it to the virtual
 * Send, which starts the request. Url, headers and body are copied, so the caller's strings need
 * not outlive the call; timeoutSeconds stays 0, the client's default.
 */
#include "platform/http_client.hpp"

#include <utility>

namespace vistaloom {

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpCallback onComplete,
                                             const HttpHeaders& headers) {
    HttpRequestInfo info;
    info.method = "GET";
    info.url = url;
    info.headers = headers;
    return Send(std::move(info), std::move(onComplete));
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, const std::string& body,
                                              const std::string& contentType,
                                              HttpCallback onComplete, const HttpHeaders& headers) {
    HttpRequestInfo info;
    info.method = "POST";
    info.url = url;
    info.headers = headers;
    info.body = body;
    info.contentType = contentType;
    return Send(std::move(info), std::move(onComplete));
}

}  // namespace vistaloom
