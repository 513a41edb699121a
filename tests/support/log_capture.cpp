/*
 * Swaps in a log sink that stores each line's level and text under a mutex, and answers queries by
 * scanning the stored lines under that same mutex. While a capture is active, lines are not passed
 * on to the sink it replaced.
 */
#include "support/log_capture.hpp"

namespace vistaloom {

LogCapture::LogCapture() {
    previous = SetLogSink([this](ELogLevel level, const std::string& text) {
        std::lock_guard lock(mutex);
        entries.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order of creation, since each one puts back the sink it
    // found.
    SetLogSink(std::move(previous));
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> lines;
    for (const auto& entry : entries) {
        lines.push_back(entry.text);
    }
    return lines;
}

std::vector<std::string> LogCapture::Lines(ELogLevel level) const {
    std::lock_guard lock(mutex);
    std::vector<std::string> lines;
    for (const auto& entry : entries) {
        if (entry.level == level) {
            lines.push_back(entry.text);
        }
    }
    return lines;
}

bool LogCapture::Contains(const std::string& text) const {
    std::lock_guard lock(mutex);
    for (const auto& entry : entries) {
        if (entry.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace vistaloom
