/*
 * Writes to a sibling file named after the process id, so two processes writing the same path do
 * not share a temporary, then renames it over the target.
 */
#include "platform/file_writer.hpp"

#include <unistd.h>

#include <fstream>
#include <system_error>

namespace vistaloom {

void WriteFileReplacing(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".part" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out errors still held in the buffer while the target is untouched.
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
        // The reason is copied before the clean-up reuses `error` for its own outcome.
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        throw FileWriteError(path.string() + ": cannot be replaced (" + reason + ")");
    }
}

}  // namespace vistaloom
