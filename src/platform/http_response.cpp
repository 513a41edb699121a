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

std::string HttpResponse::Header(const std::string& name) const {
    for (const auto& header : headers) {
        if (SameName(header.first, name)) {
            // Some transports hand the value over as it stood on the line, with the space after
            // the colon and the line's CR.
            constexpr const char* SPACE = " \t\r\n";
            const std::size_t first = header.second.find_first_not_of(SPACE);
            if (first == std::string::npos) {
                return {};
            }
            return header.second.substr(first, header.second.find_last_not_of(SPACE) - first + 1);
        }
    }
    return {};
}

}  // namespace vistaloom
