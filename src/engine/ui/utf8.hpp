// UTF-8 for text widgets. Decoding turns bad bytes into U+FFFD instead of failing, so any string
// from a record or a translation still shows something.
#pragma once

#include <string>
#include <string_view>

namespace vistaloom {

// Replacement for a malformed or truncated sequence.
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Code points of a UTF-8 string; overlong forms, surrogates and stray bytes decode to U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// UTF-8 bytes of code points (valid ones, as DecodeUtf8 gives).
std::string EncodeUtf8(std::u32string_view text);

}  // namespace vistaloom
