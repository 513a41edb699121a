/*
 * Sends each log line to stderr, then to the log file if one is open, then to the sink if one is
 * installed. These targets sit in one shared state behind a mutex, which is held for the whole
 * line, so lines from different threads do not mix and a target is not swapped halfway.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

namespace vistaloom {

namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    LogSink sink;
};

LogState& State() {
    // Never destroyed, so lines logged from static destructors or late threads stay safe.
    static LogState* state = new LogState();
    return *state;
}

const char* Prefix(ELogLevel level) {
    switch (level) {
        case ELogLevel::Warning:
            return "Warning: ";
        case ELogLevel::Error:
            return "Error: ";
        case ELogLevel::Info:
            break;
    }
    return "";
}

void WriteTo(std::FILE* out, ELogLevel level, const std::string& text) {
    std::fputs(Prefix(level), out);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
    // Flushed per line, so what was logged before a crash has already left the process's buffer.
    std::fflush(out);
}

// Caller holds state.mutex.
void WriteLocked(LogState& state, ELogLevel level, const std::string& text) {
    WriteTo(stderr, level, text);
    if (state.file != nullptr) {
        WriteTo(state.file, level, text);
    }
    if (state.sink) {
        state.sink(level, text);
    }
}

}  // namespace

void WriteLogLine(ELogLevel level, const std::string& text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    WriteLocked(state, level, text);
}

bool SetLogFile(const std::string& path) {
    std::FILE* opened = std::fopen(path.c_str(), "a");
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // A failed open leaves the state untouched: a file opened earlier stays in use and receives
    // this error line too.
    if (opened == nullptr) {
        WriteLocked(state, ELogLevel::Error, "Cannot open the log file " + path);
        return false;
    }
    if (state.file != nullptr) {
        std::fclose(state.file);
    }
    state.file = opened;
    return true;
}

void CloseLogFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file != nullptr) {
        std::fclose(state.file);
        // Null marks the file as closed; WriteLocked would otherwise write to a closed stream.
        state.file = nullptr;
    }
}

LogSink SetLogSink(LogSink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    LogSink previous = std::move(state.sink);
    state.sink = std::move(sink);
    return previous;
}

}  // namespace vistaloom
