// Writing a whole file safely: the bytes go to a temporary file beside it, which then replaces
// the file in one step, so a reader (or a crash) never meets half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vistaloom {

// A file that could not be written; the message names it.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces (or creates) `path` with `bytes`; throws FileWriteError and leaves any earlier file as
// it was when it cannot.
void WriteFileReplacing(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// When `file` is the temporary file of such a write (the path it replaces, ".part" and the
// writer's process id), the path it was to become. Found later, it was left by a writer that was
// killed before it finished.
std::optional<std::filesystem::path> PartialWriteTarget(const std::filesystem::path& file);

}  // namespace vistaloom
