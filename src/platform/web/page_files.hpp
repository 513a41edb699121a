// Hands files to the player through the browser: the system's share sheet (Web Share) with the
// file where the browser can share files, a download of it otherwise. The browser answers later;
// the answer comes back through the queue, on the main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.hpp"

namespace vistaloom {

enum class EPageFileOutcome { Shared, Cancelled, Downloaded, Failed };

class PageFiles {
public:
    using Callback = std::function<void(EPageFileOutcome)>;

    explicit PageFiles(MainThreadQueue& queue);
    ~PageFiles();
    PageFiles(const PageFiles&) = delete;
    PageFiles& operator=(const PageFiles&) = delete;

    // Shares `bytes` as the file `fileName` of `mimeType`, with `text` and `link`; without file
    // sharing, downloads the file instead.
    void Share(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
               const std::string& mimeType, const std::string& text, const std::string& link,
               Callback onDone);
    // Downloads `bytes` as the file `fileName`.
    void Download(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                  const std::string& mimeType, Callback onDone);

    // For the page: the browser's answer to request `id`.
    static void Answer(int id, EPageFileOutcome outcome);

private:
    int Remember(Callback onDone);

    MainThreadQueue& queue;
};

}  // namespace vistaloom
