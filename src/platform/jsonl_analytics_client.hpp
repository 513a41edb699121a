// Desktop analytics: every event is appended at once, as one JSON line, to analytics.jsonl in
// the data folder:
//   {"name":"level_start_Sea_Life4","parameters":[{"name":"app_version","kind":"long",
//    "value":1012}],"timestamp":"2026-12-23T02:24:03.123Z"}
// (parameter kinds "long", "double", "string"; the timestamp in UTC). The line is handed to the
// operating system before LogEvent returns, so a crash of the game loses nothing logged; an event
// a full disk refuses leaves no part of its line behind.
//
// With an endpoint set, Update (called every frame on the main thread) sends the lines not yet
// delivered as POST batches {"events":[...]} through the asynchronous web client: one batch in
// flight at a time, retried with doubling pauses after a failure. analytics.cursor beside the log
// keeps the byte offset delivered so far, so a restart resumes after the last delivered batch (a
// batch cut short by a crash is sent again rather than lost). Without an endpoint nothing is sent
// and the log is the record.
//
// Delivered lines are kept only as a tail of about keptDeliveredBytes: once the delivered part is
// twice that, the log is rewritten without the older delivered lines. Lines not yet delivered are
// never dropped. The cursor is moved before the shorter log replaces the old one, so a crash in
// between sends a few delivered lines again rather than skipping any.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics_client.hpp"
#include "platform/http_client.hpp"

namespace vistaloom {

struct JsonlAnalyticsSettings {
    // Where batches are posted; empty turns sending off.
    std::string endpoint;
    std::size_t maxBatchEvents = 100;
    std::size_t maxBatchBytes = 64u * 1024u;
    double firstRetrySeconds = 2.0;
    double maxRetrySeconds = 300.0;
    double requestTimeoutSeconds = 30.0;
    // Delivered lines kept at the end of the log, in bytes (see above).
    std::uint64_t keptDeliveredBytes = 256u * 1024u;
};

class JsonlAnalyticsClient : public AnalyticsClient {
public:
    static constexpr const char* LOG_FILE_NAME = "analytics.jsonl";
    static constexpr const char* CURSOR_FILE_NAME = "analytics.cursor";

    // Appends to the log in dataFolder (which must exist). http may be null when no endpoint is
    // set; it must outlive the client. clock gives seconds for the retry pauses (steady by
    // default).
    JsonlAnalyticsClient(std::filesystem::path dataFolder, HttpClient* http,
                         JsonlAnalyticsSettings settings = {}, std::function<double()> clock = {});
    // Cancels a batch in flight; its lines stay undelivered for the next run.
    ~JsonlAnalyticsClient() override;
    JsonlAnalyticsClient(const JsonlAnalyticsClient&) = delete;
    JsonlAnalyticsClient& operator=(const JsonlAnalyticsClient&) = delete;

    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

    // Starts the next batch when one is due; cheap when there is nothing to do. Main thread.
    void Update();

    // Byte offset of the log delivered so far.
    std::uint64_t DeliveredBytes() const { return delivered; }
    // Byte size of the log.
    std::uint64_t LoggedBytes() const { return logged; }
    // True while a batch is in flight.
    bool IsSending() const { return inFlight != nullptr; }

    // The JSON line (without newline) logged for an event at the given UTC time, milliseconds
    // since 1970.
    static std::string EventLine(const std::string& name,
                                 const std::vector<AnalyticsParameter>& parameters,
                                 std::int64_t unixMilliseconds);

private:
    void OpenLog();
    void LoadCursor();
    void SaveCursor();
    // Drops delivered lines older than the kept tail, when there are enough of them.
    void TrimDelivered();
    // Replaces the log with its bytes from `cut` on; false, changing nothing, when it cannot.
    bool RewriteFrom(std::uint64_t cut);
    void SendBatch();
    void OnBatchAnswered(const HttpResponse& response, std::uint64_t batchEnd);

    std::filesystem::path logPath;
    std::filesystem::path cursorPath;
    HttpClient* http;
    JsonlAnalyticsSettings settings;
    std::function<double()> clock;
    int logFile = -1;
    std::uint64_t logged = 0;
    std::uint64_t delivered = 0;
    std::shared_ptr<HttpRequest> inFlight;
    double nextAttempt = 0.0;
    double retryPause = 0.0;
};

}  // namespace vistaloom
