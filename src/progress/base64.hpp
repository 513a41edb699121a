// Standard Base64 (RFC 4648 alphabet with "+" and "/", "=" padding, no line breaks), as used by
// the stored forms of preference arrays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vistaloom {

class Base64 {
public:
    // Encodes bytes, padded with "=" to a multiple of 4 characters.
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    // Decodes strict Base64: a multiple of 4 characters from the alphabet, "=" only as the final
    // one or two. No value for malformed text; an empty text decodes to no bytes.
    static std::optional<std::vector<std::uint8_t>> Decode(const std::string& text);
};

}  // namespace vistaloom
