// Work handed to the main thread from any thread; the world runs it at the start of each frame,
// so service callbacks (web replies, ad notifications) always arrive on the main thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace vistaloom {

class MainThreadQueue {
public:
    // Thread-safe; the task runs during a later Drain on the main thread.
    void Post(std::function<void()> task);
    // Runs every task posted so far, in posting order. Tasks posted while draining wait for the
    // next call. Returns how many ran.
    int Drain();

private:
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

}  // namespace vistaloom
