// A whole file read into memory at its exact size: a vector grown while reading would hold up to
// twice the file for as long as it is kept (a font's bytes live as long as the font).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace vistaloom {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);

}  // namespace vistaloom
