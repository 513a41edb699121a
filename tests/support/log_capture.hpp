// Captures developer-log lines for the lifetime of the object, so a test can check exact texts.
// Captures nest: the previous sink is restored on destruction.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace vistaloom {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every captured line's text, in order, of any level.
    std::vector<std::string> Lines() const;
    // The captured lines of one level, in order.
    std::vector<std::string> Lines(ELogLevel level) const;
    // True when some captured line contains text.
    bool Contains(const std::string& text) const;
    // Forgets what was captured so far.
    void Clear();

private:
    struct Entry {
        ELogLevel level;
        std::string text;
    };

    mutable std::mutex mutex;
    std::vector<Entry> entries;
    LogSink previous;
};

}  // namespace vistaloom
