/*
 * Checks how remote settings are parsed, fetched, cached and activated, with a fake HTTP client in
 * place of a network. A fetch moves the status to Pending, and draining the shared queue brings
 * the answer and runs the completion. Fetched values stay out of sight until ActivateAsync, after
 * which they take precedence over the defaults.
 */
#include "platform/http_remote_config_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "platform/fake_http_client.hpp"

namespace vistaloom {
namespace {

using std::chrono::hours;
using std::chrono::nanoseconds;

constexpr const char* ADDRESS = "https://tuning.test/config.json";

TEST(RemoteConfigValueTest, OnlyPlainDecimalIntegersReadAsIntegers) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // 4294967341 is 2^32 + 45, so a conversion cut to 32 bits would wrongly give 45. INT64_MAX is
    // the last value accepted; one more gives no value rather than a wrapped or clamped one.
    const std::vector<Case> cases = {
        {"45", 45},
        {"-1", -1},
        {"4294967341", 4294967341LL},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},  // past the 64-bit range
        {"", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"45.0", std::nullopt},
        {"1e3", std::nullopt},
        {"true", std::nullopt},
        {"12 hours", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RemoteConfigValue(c.text).LongValue(), c.value);
    }
}

TEST(HttpRemoteConfigClientTest, DocumentValuesKeepTheirText) {
    const auto values = HttpRemoteConfigClient::ParseDocument(
        R"({"a": 45, "b": "45", "c": 45.5, "d": true, "e": {"x": 1}})");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->at("a").LongValue(), 45);
    // A quoted number reads the same as a bare one, while 45.5 keeps its text as written.
    EXPECT_EQ(values->at("b").LongValue(), 45);
    EXPECT_EQ(values->at("c").Text(), "45.5");
    EXPECT_FALSE(values->at("d").LongValue());
    EXPECT_FALSE(values->at("e").LongValue());
    // An empty body, an array, a bare number and a cut-off object give no document at all, which
    // differs from a document without values.
    for (const char* body : {"", "[1]", "45", "{\"a\":"}) {
        EXPECT_FALSE(HttpRemoteConfigClient::ParseDocument(body)) << body;
    }
}

class HttpRemoteConfigClientFetchTest : public ::testing::Test {
protected:
    // Runs one fetch to its end; returns how many times the completion ran.
    int Fetch(nanoseconds expiration) {
        int completions = 0;
        client->FetchAsync(expiration, [&] { ++completions; });
        // Holds only for a fetch that sends a request, so this helper is not for one served from
        // the cache.
        EXPECT_EQ(client->LastFetchStatus(), ELastFetchStatus::Pending) << "before the answer";
        queue.Drain();
        return completions;
    }

    MainThreadQueue queue;
    FakeHttpClient http{queue};
    // Declared last because it is built from http and queue and must be destroyed before them; the
    // pointer lets a test end it early.
    std::unique_ptr<HttpRemoteConfigClient> client =
        std::make_unique<HttpRemoteConfigClient>(http, queue, ADDRESS);
};

TEST_F(HttpRemoteConfigClientFetchTest, ActivatedValuesWinOverDefaultsOnlyAfterActivation) {
    client->SetDefaultsAsync({{"SecondsBetweenAds", RemoteConfigValue::FromLong(60)},
                              {"HoursBetweenNotifications", RemoteConfigValue::FromLong(24)}});
    http.SetResponse(ADDRESS, 200, R"({"SecondsBetweenAds": 45})");
    // After 100 ns an earlier success counts as old, so fetches with this expiration go out again.
    EXPECT_EQ(Fetch(nanoseconds(100)), 1);
    EXPECT_EQ(client->LastFetchStatus(), ELastFetchStatus::Success);
    // The fetch brought 45, but the default of 60 stands until activation.
    EXPECT_EQ(client->GetValue("SecondsBetweenAds").LongValue(), 60);

    client->ActivateAsync();
    EXPECT_EQ(client->GetValue("SecondsBetweenAds").LongValue(), 45);
    // The document lacks this key, so its default shows through; a key known to neither gives an
    // empty text.
    EXPECT_EQ(client->GetValue("HoursBetweenNotifications").LongValue(), 24);
    EXPECT_EQ(client->GetValue("Unknown").Text(), "");

    // A failed fetch keeps what was active.
    http.SetError(ADDRESS, "Could not resolve host");
    EXPECT_EQ(Fetch(nanoseconds(100)), 1);
    EXPECT_EQ(client->LastFetchStatus(), ELastFetchStatus::Failure);
    client->ActivateAsync();
    EXPECT_EQ(client->GetValue("SecondsBetweenAds").LongValue(), 45);
}

TEST_F(HttpRemoteConfigClientFetchTest, RecentSuccessIsServedFromTheCache) {
    http.SetResponse(ADDRESS, 200, R"({"SecondsBetweenAds": 45})");
    Fetch(hours(1));
    int completions = 0;
    // Called directly, since Fetch insists on Pending. The completion must still run once, though
    // the request count stays at 1.
    client->FetchAsync(hours(1), [&] { ++completions; });
    queue.Drain();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(http.RequestsTo(ADDRESS).size(), 1u);
    Fetch(nanoseconds(100));
    EXPECT_EQ(http.RequestsTo(ADDRESS).size(), 2u);
}

TEST_F(HttpRemoteConfigClientFetchTest, ClientGoneBeforeTheAnswerNeverCallsBack) {
    http.SetResponse(ADDRESS, 200, R"({"SecondsBetweenAds": 45})");
    int completions = 0;
    client->FetchAsync(nanoseconds(100), [&] { ++completions; });
    // Destroys the client while its answer is waiting in the queue; the drain must then neither
    // touch it nor run the completion.
    client.reset();
    queue.Drain();

    HttpRemoteConfigClient offline(http, queue, "");
    // This fetch fails at once, as the status shows before any drain, yet its completion waits for
    // the queue.
    offline.FetchAsync(nanoseconds(100), [&] { ++completions; });
    EXPECT_EQ(completions, 0) << "a failure is delivered through the queue too";
    EXPECT_EQ(offline.LastFetchStatus(), ELastFetchStatus::Failure);
    queue.Drain();
    // Both clients share the counter, so 1 means that the second client's completion ran and the
    // destroyed one's never did.
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace vistaloom
