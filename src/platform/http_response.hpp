// The outcome of one web request: status, response headers, body, or the transport error that
// stopped it. A request that never got an answer has status 0 and a non-empty error.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vistaloom {

// Header name/value pairs in the order they were sent or received.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    std::string body;
    // Empty when the server answered; otherwise why no answer came (refused, timed out, TLS...).
    std::string error;

    // True when the server answered with a 2xx status and no transport error occurred.
    bool Ok() const;
    // True when a header of that name (any letter case) was received.
    bool HasHeader(const std::string& name) const;
    // The value of the first header of that name (any letter case), without the white space
    // around it; empty when absent.
    std::string Header(const std::string& name) const;
};

}  // namespace vistaloom
