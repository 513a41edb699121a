/*
 * Runs the syncs on one helper thread, steered by two counters under the mutex: `requested` counts
 * the requests and `done` is the last one served. Request raises the first and wakes the thread,
 * Run catches the second up, and Wait sleeps until they meet.
 */
#include "platform/background_file_sync.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/log.hpp"

namespace vistaloom {

BackgroundFileSync::BackgroundFileSync(std::filesystem::path path) : file(std::move(path)) {}

BackgroundFileSync::~BackgroundFileSync() {
    {
        // Set under the lock so the helper cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

void BackgroundFileSync::Request() {
    {
        std::lock_guard lock(mutex);
        ++requested;
        if (!worker.joinable()) {
            worker = std::thread([this] { Run(); });
        }
    }
    changed.notify_all();
}

void BackgroundFileSync::Wait() {
    std::unique_lock lock(mutex);
    // The target is read again at each wake-up, so requests made by other threads meanwhile
    // lengthen the wait.
    changed.wait(lock, [this] { return done >= requested; });
}

void BackgroundFileSync::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [this] { return stopping || done < requested; });
        if (done >= requested) {
            return;  // stopping, nothing left to sync
        }
        // Taken before unlocking, because a later request may cover writes this sync missed. If
        // `requested` goes from 3 to 5 meanwhile, `done` becomes 3 and one more round serves both.
        const std::uint64_t serving = requested;
        lock.unlock();
        // Any descriptor of the file flushes the file's data: the writer's own stays its own.
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor >= 0) {
            if (::fdatasync(descriptor) != 0) {
                LogError("Cannot sync ", file.string(), " to the disk: ", std::strerror(errno),
                         "; a power cut could take back the last saved changes");
            }
            ::close(descriptor);
        }
        lock.lock();
        done = serving;
        changed.notify_all();
    }
}

}  // namespace vistaloom
