/*
 * Keeps events as lines in a log file, with a byte offset in a second file, and posts the lines
 * after that offset over HTTP. LogEvent appends and raises logged; Update starts SendBatch when
 * nothing blocks it; OnBatchAnswered raises delivered, trims the log and calls Update again, so a
 * backlog drains batch by batch. Both counts are offsets into the current log with delivered <=
 * logged, so RewriteFrom lowers them together when it cuts the front off. No lock guards this
 * state: LogEvent, Update and the answer callback must run on one thread.
 */
#include "platform/jsonl_analytics_client.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"

namespace vistaloom {
namespace {

const char* KindName(EAnalyticsParameterKind kind) {
    switch (kind) {
        case EAnalyticsParameterKind::Long:
            return "long";
        case EAnalyticsParameterKind::Double:
            return "double";
        case EAnalyticsParameterKind::String:
            return "string";
    }
    return "string";
}

// The whole seconds go through strftime and the remainder is appended as three digits: 1500 gives
// "1970-01-01T00:00:01.500Z".
std::string UtcTimestamp(std::int64_t unixMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ",
                  static_cast<int>(unixMilliseconds % 1000));
    return text;
}

std::int64_t NowUnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A steady clock, unlike the system clock used for timestamps, does not jump when the time of day
// is changed, so retry pauses keep their length.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// write may take only part of the text, so the loop goes on from the first byte not yet taken. A
// signal that interrupts the call is no failure. After false, some bytes may already be in the
// file.
bool WriteAll(int file, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t result = ::write(file, text.data() + written, text.size() - written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

}  // namespace

JsonlAnalyticsClient::JsonlAnalyticsClient(std::filesystem::path dataFolder, HttpClient* httpClient,
                                           JsonlAnalyticsSettings clientSettings,
                                           std::function<double()> secondsClock)
    : logPath(dataFolder / LOG_FILE_NAME),
      cursorPath(dataFolder / CURSOR_FILE_NAME),
      http(httpClient),
      settings(std::move(clientSettings)),
      clock(secondsClock ? std::move(secondsClock) : SteadySeconds) {
    // The order matters: LoadCursor checks the offset against the size OpenLog found, and
    // TrimDelivered needs both.
    OpenLog();
    LoadCursor();
    TrimDelivered();
}

JsonlAnalyticsClient::~JsonlAnalyticsClient() {
    // The request's callback holds a plain pointer to this client, so the request is cancelled
    // before the members go away.
    if (inFlight) {
        inFlight->Cancel();
    }
    if (logFile >= 0) {
        ::close(logFile);
    }
}

void JsonlAnalyticsClient::OpenLog() {
    logFile = ::open(logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (logFile < 0) {
        LogError("Analytics log ", logPath.string(), " cannot be opened: ", std::strerror(errno),
                 "; events are not kept");
        return;
    }
    struct stat info {};
    if (::fstat(logFile, &info) == 0) {
        logged = static_cast<std::uint64_t>(info.st_size);
    }
    if (logged == 0) {
        return;
    }
    // A line torn by a crash gets its own end, so the next event starts on a line of its own.
    std::ifstream in(logPath, std::ios::binary);
    // Only the last byte is read: anything but a newline means the final line was never finished.
    in.seekg(static_cast<std::streamoff>(logged - 1));
    if (in.get() != '\n' && WriteAll(logFile, "\n")) {
        ++logged;
    }
}

void JsonlAnalyticsClient::LoadCursor() {
    std::ifstream in(cursorPath);
    if (!in) {
        return;
    }
    std::uint64_t offset = 0;
    // An offset past the end cannot belong to this log, so it is treated like text that is not a
    // number.
    if (!(in >> offset) || offset > logged) {
        // Resending is better than losing: an unreadable cursor starts from the beginning.
        LogWarning("Analytics cursor ", cursorPath.string(),
                   " is unreadable; sending the log again");
        offset = 0;
    }
    delivered = offset;
}

void JsonlAnalyticsClient::SaveCursor() {
    // Written to a side file and renamed over the old cursor, so a failed write leaves the
    // previous offset in place. The inner scope closes the file before the rename.
    const std::filesystem::path temporary = cursorPath.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << delivered << '\n';
        if (!out.flush()) {
            LogError("Analytics cursor ", temporary.string(), " cannot be written");
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, cursorPath, error);
    if (error) {
        LogError("Analytics cursor ", cursorPath.string(),
                 " cannot be replaced: ", error.message());
    }
}

std::string JsonlAnalyticsClient::EventLine(const std::string& name,
                                            const std::vector<AnalyticsParameter>& parameters,
                                            std::int64_t unixMilliseconds) {
    // The ordered type keeps members in the order they are added here; the plain json type would
    // sort them by key.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& parameter : parameters) {
        nlohmann::ordered_json entry;
        entry["name"] = parameter.Name();
        entry["kind"] = KindName(parameter.Kind());
        switch (parameter.Kind()) {
            case EAnalyticsParameterKind::Long:
                entry["value"] = parameter.LongValue();
                break;
            case EAnalyticsParameterKind::Double:
                entry["value"] = parameter.DoubleValue();
                break;
            case EAnalyticsParameterKind::String:
                entry["value"] = parameter.StringValue();
                break;
        }
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json line;
    line["name"] = name;
    line["parameters"] = std::move(list);
    line["timestamp"] = UtcTimestamp(unixMilliseconds);
    // Invalid UTF-8 in a name or text is replaced rather than failing the whole event.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonlAnalyticsClient::LogEvent(const std::string& name,
                                    const std::vector<AnalyticsParameter>& parameters) {
    if (logFile < 0) {
        return;
    }
    const std::string line = EventLine(name, parameters, NowUnixMilliseconds()) + "\n";
    if (!WriteAll(logFile, line)) {
        LogError("Analytics event ", name, " cannot be appended: ", std::strerror(errno));
        // Cut off what part of the line did reach the file (a full disk takes some bytes and
        // refuses the rest), so the next event is not glued onto it and lost too.
        if (::ftruncate(logFile, static_cast<off_t>(logged)) != 0) {
            LogError("Analytics log ", logPath.string(),
                     " cannot be repaired: ", std::strerror(errno));
        }
        return;
    }
    // Counted only after the whole line is written, so on failure logged is still the size to cut
    // back to.
    logged += line.size();
    Update();
}

void JsonlAnalyticsClient::Update() {
    if (settings.endpoint.empty() || http == nullptr || inFlight || delivered >= logged ||
        clock() < nextAttempt) {
        return;
    }
    SendBatch();
}

void JsonlAnalyticsClient::SendBatch() {
    std::ifstream in(logPath, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(delivered));
    nlohmann::json events = nlohmann::json::array();
    std::uint64_t end = delivered;
    std::size_t bytes = 0;
    std::string line;
    // Size is checked before a line is added, so a batch can pass maxBatchBytes by its last line:
    // at 65000 of 65536 bytes, a 2000-byte line is still taken. An oversized first line goes out
    // alone instead of blocking the log.
    while (events.size() < settings.maxBatchEvents && end < logged &&
           (events.empty() || bytes < settings.maxBatchBytes) && std::getline(in, line)) {
        if (in.eof()) {
            break;  // no newline yet: the line is still being written
        }
        // The extra byte is the newline getline removed. Blank and damaged lines are counted too,
        // so they are passed for good once the batch is delivered.
        end += line.size() + 1;
        if (line.empty()) {
            continue;
        }
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded()) {
            LogWarning("Analytics log line at byte ", end - line.size() - 1,
                       " is damaged and is not sent");
            continue;
        }
        bytes += line.size();
        events.push_back(std::move(event));
    }
    if (events.empty()) {
        // Only blank or damaged lines: step over them.
        if (end != delivered) {
            delivered = end;
            SaveCursor();
        }
        return;
    }
    nlohmann::json body;
    body["events"] = std::move(events);
    HttpRequestInfo info;
    info.method = "POST";
    info.url = settings.endpoint;
    info.body = body.dump();
    info.contentType = "application/json";
    info.timeoutSeconds = settings.requestTimeoutSeconds;
    // The callback carries this batch's end, because logged may grow while the request is under
    // way.
    auto request = http->Send(std::move(info), [this, end](const HttpResponse& response) {
        OnBatchAnswered(response, end);
    });
    // A client that answered at once has already run OnBatchAnswered.
    if (!request->IsDone()) {
        inFlight = std::move(request);
    }
}

void JsonlAnalyticsClient::OnBatchAnswered(const HttpResponse& response, std::uint64_t batchEnd) {
    // Cleared first, since TrimDelivered and Update both do nothing while a request is set.
    inFlight = nullptr;
    if (!response.Ok()) {
        // Pauses double up to the limit: with the defaults 2, 4, 8 and so on to 256, then 300
        // seconds. A success resets them.
        retryPause = retryPause == 0.0 ? settings.firstRetrySeconds
                                       : std::min(retryPause * 2.0, settings.maxRetrySeconds);
        nextAttempt = clock() + retryPause;
        LogWarning(
            "Analytics batch not delivered (",
            response.error.empty() ? "status " + std::to_string(response.status) : response.error,
            "); retrying in ", retryPause, " s");
        return;
    }
    retryPause = 0.0;
    nextAttempt = 0.0;
    delivered = batchEnd;
    SaveCursor();
    TrimDelivered();
    Update();
}

void JsonlAnalyticsClient::TrimDelivered() {
    const std::uint64_t kept = settings.keptDeliveredBytes;
    // Cutting during a request would shift the offsets and make its batchEnd wrong. Waiting for
    // twice the kept size (over 524288 bytes by default) avoids rewriting the log after each
    // batch.
    if (logFile < 0 || inFlight || delivered <= 2 * kept) {
        return;
    }
    // Cut at the start of the first line that lies wholly inside the kept tail.
    std::ifstream in(logPath, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(delivered - kept));
    std::string partial;
    std::getline(in, partial);
    if (!in) {
        return;
    }
    // With delivered 700000 and 262144 kept, reading starts at 437856; if 99 bytes remain before
    // the newline, cut is 437956 and delivered becomes 262044.
    const std::uint64_t cut = delivered - kept + partial.size() + 1;
    if (cut <= delivered) {
        RewriteFrom(cut);
    }
}

bool JsonlAnalyticsClient::RewriteFrom(std::uint64_t cut) {
    std::string rest;
    {
        std::ifstream in(logPath, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(cut));
        rest.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A short read would lose events still to be sent, so the log is left as it is.
        if (in.bad() || rest.size() != logged - cut) {
            return false;
        }
    }
    const std::filesystem::path temporary = logPath.string() + ".tmp";
    // Opened for appending because this descriptor becomes logFile once the rename succeeds.
    const int shorter =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_APPEND, 0644);
    // Synced before the rename, so the log's name does not come to stand for contents that have
    // not reached the disk.
    if (shorter < 0 || !WriteAll(shorter, rest) || ::fsync(shorter) != 0) {
        LogWarning("Analytics log ", logPath.string(),
                   " keeps its delivered lines for now: ", std::strerror(errno));
        if (shorter >= 0) {
            ::close(shorter);
        }
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    delivered -= cut;
    logged -= cut;
    SaveCursor();
    std::error_code error;
    std::filesystem::rename(temporary, logPath, error);
    if (error) {
        ::close(shorter);
        std::filesystem::remove(temporary, error);
        // The old log is still in place, so both offsets and the saved cursor go back to match it.
        delivered += cut;
        logged += cut;
        SaveCursor();
        return false;
    }
    ::close(logFile);
    // The old descriptor still refers to the replaced file, where new events would be lost; the
    // new one follows its file through the rename.
    logFile = shorter;
    return true;
}

}  // namespace vistaloom
