#include "platform/background_file_sync.hpp"

#include <utility>

namespace vistaloom {

// The page's files live in memory until the saved folder is copied to IndexedDB
// (IndexedDbFolder), and the page has a single thread: there is no disk to wait for, so every
// sync is done as soon as it is asked for.
BackgroundFileSync::BackgroundFileSync(std::filesystem::path path) : file(std::move(path)) {}

BackgroundFileSync::~BackgroundFileSync() = default;

void BackgroundFileSync::Request() {
    done = ++requested;
}

void BackgroundFileSync::Wait() {}

}  // namespace vistaloom
