/*
 * Classifies a response and searches its headers in order, ignoring letter case.
 */
#include "platform/http_response.hpp"

#include <strings.h>

namespace vistaloom {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    // Without the size check, a name would also match any longer one that starts with it.
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

}  // namespace

bool HttpResponse::Ok() const {
    return error.empty() && status >= 200 && status < 300;
}

bool HttpResponse::HasHeader(const std::string& name) const {
    for (const auto& header : headers) {
        if (SameName(header.first, name)) {
            return true;
        }
    }
    return false;
}

// An empty result may also be a header sent without a value; HasHeader tells them apart.
std::string HttpResponse::Header(const std::string& name) const {
    for (const auto& header : headers) {
        if (SameName(header.first, name)) {
            return header.second;
        }
    }
    return {};
}

}  // namespace vistaloom
