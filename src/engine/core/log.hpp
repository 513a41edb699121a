// The developer log: plain lines for engineers, never shown to the player. Every line goes to
// stderr and, once SetLogFile was called, is appended to that file. Safe from any thread. Tests
// install a sink (see SetLogSink) to read the exact lines back.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <utility>

namespace vistaloom {

enum class ELogLevel { Info, Warning, Error };

// Receives each line's level and text exactly as logged (no prefix, no newline).
using LogSink = std::function<void(ELogLevel, const std::string&)>;

// Writes one line at the given level; the text must not end with a newline.
void WriteLogLine(ELogLevel level, const std::string& text);

// Appends every later line to the file at path (created if missing). Returns false, and keeps
// logging to stderr only, when the file cannot be opened.
bool SetLogFile(const std::string& path);
// Stops appending to the log file, if any.
void CloseLogFile();

// Installs sink to receive every later line (it runs under the log's lock, so it must not log)
// and returns the sink it replaced; an empty sink removes it.
LogSink SetLogSink(LogSink sink);

namespace detail {

template <typename... Parts>
std::string JoinLogParts(Parts&&... parts) {
    std::ostringstream out;
    (out << ... << std::forward<Parts>(parts));
    return out.str();
}

}  // namespace detail

// Logs an information line made of the parts written one after another (as by operator<<).
template <typename... Parts>
void Log(Parts&&... parts) {
    WriteLogLine(ELogLevel::Info, detail::JoinLogParts(std::forward<Parts>(parts)...));
}

// Logs a warning line made of the parts written one after another.
template <typename... Parts>
void LogWarning(Parts&&... parts) {
    WriteLogLine(ELogLevel::Warning, detail::JoinLogParts(std::forward<Parts>(parts)...));
}

// Logs an error line made of the parts written one after another.
template <typename... Parts>
void LogError(Parts&&... parts) {
    WriteLogLine(ELogLevel::Error, detail::JoinLogParts(std::forward<Parts>(parts)...));
}

}  // namespace vistaloom
