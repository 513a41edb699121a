/*
 * Checks an analytics client that appends each event to a log file as one JSON line and, given an
 * HTTP client and an endpoint, posts the lines in batches. One batch is in flight at a time; a
 * good answer moves the delivered position forward, and a failure leaves it in place for a later
 * retry. The position survives a restart, so an unanswered batch is sent again rather than lost.
 * Tests steer this by scripting the fake HTTP client, draining the queue for answers, setting the
 * clock by hand and calling Update for what is due.
 */
#include "platform/jsonl_analytics_client.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "platform/fake_http_client.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

constexpr const char* ENDPOINT = "https://collect.test/events";

// Parsing throws on a damaged line, so this suits logs in which every line must be whole.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// Event names of every batch posted so far, batch by batch.
std::vector<std::vector<std::string>> PostedBatches(const FakeHttpClient& http) {
    std::vector<std::vector<std::string>> batches;
    // Repeated attempts are separate requests, so a batch that was retried appears once for each
    // attempt.
    for (const auto& request : http.RequestsTo(ENDPOINT)) {
        std::vector<std::string> names;
        const nlohmann::json body = nlohmann::json::parse(request.body);
        for (const auto& event : body.at("events")) {
            names.push_back(event.at("name").get<std::string>());
        }
        batches.push_back(names);
    }
    return batches;
}

class JsonlAnalyticsClientTest : public ::testing::Test {
protected:
    JsonlAnalyticsSettings Settings(std::size_t batchEvents = 100) {
        JsonlAnalyticsSettings settings;
        settings.endpoint = ENDPOINT;
        settings.maxBatchEvents = batchEvents;
        // With these two values the pauses after successive failures are 2, 4, 8 and again 8
        // seconds.
        settings.firstRetrySeconds = 2.0;
        settings.maxRetrySeconds = 8.0;
        return settings;
    }
    JsonlAnalyticsClient MakeClient(JsonlAnalyticsSettings settings) {
        // The client reads the time through this lambda, so a test moves it by assigning now. The
        // lambda holds the fixture's address, so the client must not outlive the fixture.
        return JsonlAnalyticsClient(folder, &http, settings, [this] { return now; });
    }

    std::filesystem::path folder = ScratchFolder();
    MainThreadQueue queue;
    FakeHttpClient http{queue};
    double now = 100.0;
};

TEST_F(JsonlAnalyticsClientTest, EachEventIsOneLineWithOrderedTypedParameters) {
    // Without an HTTP client the events are logged and nothing is posted.
    JsonlAnalyticsClient client(folder, nullptr);
    // The same name appears twice on purpose. Parameters are stored as an array, because an object
    // would keep neither their order nor both values.
    client.LogEvent("level_finish_Sea_Life4", {AnalyticsParameter("time_spent_in_level", 20.5),
                                               AnalyticsParameter("time_spent_in_level", 150),
                                               AnalyticsParameter("note", "a \"quoted\"\ntext"),
                                               AnalyticsParameter("app_version", 1012)});
    client.LogEvent("terms_accepted", {});

    const auto lines = ReadLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].at("name"), "level_finish_Sea_Life4");
    const auto expected = nlohmann::json::parse(R"([
        {"name":"time_spent_in_level","kind":"double","value":20.5},
        {"name":"time_spent_in_level","kind":"long","value":150},
        {"name":"note","kind":"string","value":"a \"quoted\"\ntext"},
        {"name":"app_version","kind":"long","value":1012}])");
    EXPECT_EQ(lines[0].at("parameters"), expected);
    EXPECT_TRUE(std::regex_match(lines[0].at("timestamp").get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
    EXPECT_EQ(lines[1].at("parameters"), nlohmann::json::array());

    // The time is given in milliseconds since the epoch, in UTC; its last three digits, 123,
    // become the fraction .123.
    EXPECT_EQ(JsonlAnalyticsClient::EventLine("e", {}, 1766456643123),
              R"({"name":"e","parameters":[],"timestamp":"2025-12-23T02:24:03.123Z"})");
}

TEST_F(JsonlAnalyticsClientTest, ALineCutShortByAFullDiskLeavesTheNextEventWhole) {
    // In a child, so the file size limit that plays the full disk binds no other test.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the size limit raises SIGXFSZ, which ends the process by default. Once
        // ignored, the write fails with an error instead, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        JsonlAnalyticsClient client(folder, nullptr);
        client.LogEvent("before", {});
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Leaves room for 10 more bytes, so the event with 200 characters is cut off partway. The
        // hard limit is kept as it was, which allows the soft one to be raised again afterwards.
        const rlimit full{static_cast<rlim_t>(client.LoggedBytes() + 10), limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        client.LogEvent("refused", {AnalyticsParameter("note", std::string(200, 'x'))});
        setrlimit(RLIMIT_FSIZE, &limit);
        client.LogEvent("after", {});
        // _exit skips the exit handlers and buffered output that the child copied from the test
        // program. The code is 0 only if the client's count equals the real file size, so the
        // cut-off bytes must not throw it off.
        _exit(client.LoggedBytes() == std::filesystem::file_size(folder / "analytics.jsonl") ? 0
                                                                                             : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Fails if a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the client's size disagrees with the file's";
    std::ifstream in(folder / "analytics.jsonl");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // This form of parse does not throw, so leftovers of the refused event would show up in
        // the list as "damaged".
        const auto event = nlohmann::json::parse(line, nullptr, false);
        names.push_back(event.is_discarded() ? "damaged" : event.at("name").get<std::string>());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"before", "after"}));
}

TEST_F(JsonlAnalyticsClientTest, WithoutEndpointNothingIsSent) {
    JsonlAnalyticsSettings settings;
    // The HTTP client is passed in here; what is missing is an endpoint, since the settings keep
    // their defaults.
    JsonlAnalyticsClient client = MakeClient(settings);
    client.LogEvent("a", {});
    client.Update();
    queue.Drain();
    EXPECT_TRUE(http.Requests().empty());
    EXPECT_EQ(client.DeliveredBytes(), 0u);
}

TEST_F(JsonlAnalyticsClientTest, BatchesArePostedInOrderOneAtATime) {
    http.SetResponse(ENDPOINT, 200, "{}");
    // Keeps the first post unanswered while the other four events are logged.
    http.SetHolding(true);
    JsonlAnalyticsClient client = MakeClient(Settings(2));
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        client.LogEvent(name, {});
    }
    // Only the first batch is in flight until it is answered.
    EXPECT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(http.Requests()[0].method, "POST");
    EXPECT_EQ(http.Requests()[0].contentType, "application/json");
    http.SetHolding(false);
    http.ReleaseHeld();
    // Each round delivers an answer and lets the next batch go. Three batches need three answers,
    // so five rounds leave some to spare.
    for (int frame = 0; frame < 5; ++frame) {
        queue.Drain();
        client.Update();
    }
    // The first event went out at once; the rest waited for it and then went two at a time.
    EXPECT_EQ(PostedBatches(http),
              (std::vector<std::vector<std::string>>{{"a"}, {"b", "c"}, {"d", "e"}}));
    EXPECT_EQ(client.DeliveredBytes(), client.LoggedBytes());
    EXPECT_FALSE(client.IsSending());
}

TEST_F(JsonlAnalyticsClientTest, FailedBatchIsRetriedWithDoublingPausesAndNothingIsLost) {
    http.SetError(ENDPOINT, "Could not resolve host");
    JsonlAnalyticsClient client = MakeClient(Settings());
    // In place before the first failure, so that its message is caught.
    LogCapture log;
    client.LogEvent("a", {});
    queue.Drain();  // first attempt fails: next one after 2 s
    ASSERT_EQ(http.Requests().size(), 1u);

    // Each pair is a clock time and the total number of requests expected by then. Times come in
    // twos around the moment a retry is due, so one that is early or late by 0.1 s fails. A pause
    // counts from the latest failure: 102 + 4 = 106, 106 + 8 = 114, 114 + 8 = 122.
    const std::vector<std::pair<double, std::size_t>> timeline = {
        {101.9, 1}, {102.0, 2},  // 2 s after the failure at 100
        {105.9, 2}, {106.0, 3},  // then 4 s
        {113.9, 3}, {114.0, 4},  // then 8 s, the longest pause
        {121.9, 4}, {122.0, 5},  // and 8 s again
    };
    for (const auto& [time, requests] : timeline) {
        now = time;
        client.Update();
        queue.Drain();
        EXPECT_EQ(http.Requests().size(), requests) << "at " << time;
    }
    EXPECT_EQ(client.DeliveredBytes(), 0u);
    EXPECT_TRUE(log.Contains("Analytics batch not delivered (Could not resolve host)"));

    http.SetResponse(ENDPOINT, 204, "");
    // The clock still reads 122 and the next attempt is due at 130. The retry then takes in the
    // new event behind the failed one, so order is kept.
    client.LogEvent("b", {});
    now = 130.0;
    client.Update();
    queue.Drain();
    EXPECT_EQ(PostedBatches(http).back(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(client.DeliveredBytes(), client.LoggedBytes());
}

TEST_F(JsonlAnalyticsClientTest, RestartResumesAfterTheLastDeliveredBatch) {
    http.SetResponse(ENDPOINT, 200, "{}");
    {
        JsonlAnalyticsClient client = MakeClient(Settings());
        client.LogEvent("sent", {});
        queue.Drain();
        EXPECT_EQ(client.DeliveredBytes(), client.LoggedBytes());
        // From here on answers are held back, so the next event is posted but the client is
        // destroyed before hearing of it.
        http.SetHolding(true);
        client.LogEvent("in flight at exit", {});
    }
    // Draining after the client is gone must cause no call into it.
    queue.Drain();
    {
        // A crash tore the last line in half.
        std::ofstream torn(folder / "analytics.jsonl", std::ios::app);
        // Neither the text nor the line is closed, so the next start finds a last line without a
        // line break.
        torn << R"({"name":"tor)";
    }
    http.SetHolding(false);
    LogCapture log;
    JsonlAnalyticsClient client = MakeClient(Settings());
    client.Update();
    queue.Drain();
    // Logged behind the torn line; it must start on a line of its own, or it would be lost along
    // with it.
    client.LogEvent("after restart", {});
    queue.Drain();

    // The second batch is there twice: no answer was seen before the exit, so it counts as
    // undelivered. A receiver may therefore get an event more than once.
    EXPECT_EQ(PostedBatches(http),
              (std::vector<std::vector<std::string>>{
                  {"sent"}, {"in flight at exit"}, {"in flight at exit"}, {"after restart"}}));
    EXPECT_TRUE(log.Contains("is damaged and is not sent"));
    // The delivered position also moves past the damaged line, which would otherwise hold up
    // everything after it.
    EXPECT_EQ(client.DeliveredBytes(), client.LoggedBytes());
}

TEST_F(JsonlAnalyticsClientTest, DeliveredLinesShrinkToATailAndUndeliveredLinesAreAllKept) {
    http.SetResponse(ENDPOINT, 200, "{}");
    JsonlAnalyticsSettings settings = Settings();
    settings.keptDeliveredBytes = 1000;
    {
        JsonlAnalyticsClient client = MakeClient(settings);
        for (int i = 0; i < 200; ++i) {
            client.LogEvent("sent_" + std::to_string(i), {});
            queue.Drain();
        }
        EXPECT_EQ(client.DeliveredBytes(), client.LoggedBytes());
        const auto size = std::filesystem::file_size(folder / "analytics.jsonl");
        // After a shrink this is the size of the file as it is now, not the sum of all that was
        // ever written.
        EXPECT_EQ(size, client.LoggedBytes());
        // A line here takes at least 73 bytes, so 200 of them would exceed 14,000; staying within
        // 2000 shows that delivered lines were dropped along the way.
        EXPECT_LE(size, 2 * settings.keptDeliveredBytes);
        const auto lines = ReadLines(folder / "analytics.jsonl");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().at("name"), "sent_199");

        http.SetError(ENDPOINT, "Could not resolve host");
        // These take some 7300 bytes, well over the same bound, and must all stay because none was
        // delivered.
        for (int i = 0; i < 100; ++i) {
            client.LogEvent("kept_" + std::to_string(i), {});
            queue.Drain();
        }
    }
    std::vector<std::string> kept;
    for (const auto& line : ReadLines(folder / "analytics.jsonl")) {
        const std::string name = line.at("name");
        // True when the name starts with "kept_"; delivered lines may still be in the file and are
        // passed over.
        if (name.rfind("kept_", 0) == 0) {
            kept.push_back(name);
        }
    }
    ASSERT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept.front(), "kept_0");

    // The next run finds its place in the shorter log: only the undelivered lines go out.
    http.SetResponse(ENDPOINT, 200, "{}");
    // Counted first because the failed attempts above are among the recorded requests.
    const std::size_t before = PostedBatches(http).size();
    JsonlAnalyticsClient client = MakeClient(settings);
    client.Update();
    queue.Drain();
    const auto batches = PostedBatches(http);
    // The 100 waiting lines just fit the batch limit of 100 from Settings, so one more request
    // carries them all. Starting with kept_0 shows that no delivered line goes out again.
    ASSERT_EQ(batches.size(), before + 1);
    EXPECT_EQ(batches.back().front(), "kept_0");
    EXPECT_EQ(batches.back().size(), 100u);
}

TEST_F(JsonlAnalyticsClientTest, UnreadableCursorSendsTheLogAgain) {
    {
        JsonlAnalyticsClient client(folder, nullptr);
        client.LogEvent("a", {});
    }
    // One is not a number, the other lies far beyond the end of the log; both must fall back to
    // position 0.
    for (const char* cursor : {"garbage", "999999"}) {
        SCOPED_TRACE(cursor);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the client starts.
        std::ofstream(folder / "analytics.cursor") << cursor;
        // Set up before the client, since the warning is expected from construction alone, without
        // an Update.
        LogCapture log;
        JsonlAnalyticsClient client = MakeClient(Settings());
        EXPECT_EQ(client.DeliveredBytes(), 0u);
        EXPECT_TRUE(log.Contains("is unreadable; sending the log again"));
    }
}

}  // namespace
}  // namespace vistaloom
