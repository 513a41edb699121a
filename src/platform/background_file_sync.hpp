// Makes what was written to a file durable on a helper thread, so the thread that wrote it never
// waits for the disk. Requests made while a sync runs are served by one more sync.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

namespace vistaloom {

class BackgroundFileSync {
public:
    // Syncs `file` on request; the file may come and go between requests.
    explicit BackgroundFileSync(std::filesystem::path file);
    // Finishes the syncs requested so far, then stops the helper thread.
    ~BackgroundFileSync();
    BackgroundFileSync(const BackgroundFileSync&) = delete;
    BackgroundFileSync& operator=(const BackgroundFileSync&) = delete;

    // Asks for everything written to the file so far to reach the disk; returns at once.
    void Request();
    // Returns once every sync requested so far is done.
    void Wait();

private:
    void Run();

    std::filesystem::path file;
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t requested = 0;
    std::uint64_t done = 0;
    bool stopping = false;
    std::thread worker;  // started by the first request
};

}  // namespace vistaloom
