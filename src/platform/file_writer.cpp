/*
 * Names a sibling of the target with ".part" and the process id, fills it, then renames it over
 * the target; a failed write or rename removes the sibling and throws. PartialWriteTarget takes
 * such a name apart again, so both functions must keep to one name format.
 */
#include "platform/file_writer.hpp"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

namespace vistaloom {
namespace {

constexpr const char* PARTIAL_SUFFIX = ".part";

}  // namespace

void WriteFileReplacing(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = path;
    temporary += PARTIAL_SUFFIX + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so that a write error reaches the check below; the
        // destructor would swallow it.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw FileWriteError(path.string() + ": cannot be written");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // Copied first, because the removal below overwrites `error`.
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        throw FileWriteError(path.string() + ": cannot be replaced (" + reason + ")");
    }
}

std::optional<std::filesystem::path> PartialWriteTarget(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // The last suffix counts: "a.part.part12" yields "a.part", while ".part12" has no target name.
    const std::size_t suffix = name.rfind(PARTIAL_SUFFIX);
    if (suffix == std::string::npos || suffix == 0) {
        return std::nullopt;
    }
    const std::string pid = name.substr(suffix + std::char_traits<char>::length(PARTIAL_SUFFIX));
    if (pid.empty() ||
        !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return file.parent_path() / name.substr(0, suffix);
}

}  // namespace vistaloom
