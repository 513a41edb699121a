/*
 * Checks how values fetched by a remote config client reach the static RemoteConfig::remoteConfig,
 * and what is logged, sent to analytics and announced on the way. Tests of transport and response
 * bodies run a real HTTP client against a loopback server and drain the main-thread queue until
 * the fetch ends. Tests of value conversion script a fake client and complete its fetch by hand.
 * The configuration, the default client and the analytics target are static, so the fixture sets
 * them up and clears them around each test.
 */
#include "content/remote_config.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "analytics/analytics_wrapper.hpp"
#include "engine/core/main_thread_queue.hpp"
#include "engine/scene/world.hpp"
#include "platform/curl_http_client.hpp"
#include "platform/fake_analytics_client.hpp"
#include "platform/fake_remote_config_client.hpp"
#include "platform/http_remote_config_client.hpp"
#include "support/log_capture.hpp"
#include "support/loopback_http_server.hpp"

namespace vistaloom {
namespace {

constexpr int APP_VERSION = 1012;

class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest() {
        AnalyticsWrapper::Init(&analytics, APP_VERSION);
        // The listener captures this fixture, so it must not be called once the fixture is gone.
        RemoteConfig::OnRemoteConfigLoaded.Add([this] { ++loadedAnnouncements; });
    }
    ~RemoteConfigTest() override {
        World::ResetStatics();
        // Clients are locals of the test bodies and already destroyed here. Clearing the pointer
        // keeps it from dangling into the next test, and NoClientKeepsTheDefaults relies on
        // finding none set.
        RemoteConfigClient::SetDefaultInstance(nullptr);
        AnalyticsWrapper::Init(nullptr, 0);
    }

    // Starts the remote configuration on client and drains the main-thread queue until the fetch
    // has ended (bounded so a broken client cannot hang the suite).
    void RunFetch(RemoteConfigClient& client) {
        // The client must be the default instance before InstantiateRemoteConfig runs, because
        // that call takes no client argument.
        RemoteConfigClient::SetDefaultInstance(&client);
        RemoteConfig::InstantiateRemoteConfig();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // If the deadline passes, the loop ends without failing by itself; the caller's checks
        // then report the missing result.
        while (client.LastFetchStatus() == ELastFetchStatus::Pending &&
               std::chrono::steady_clock::now() < giveUp) {
            queue.Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Work may still be queued when the status leaves Pending, so one more drain runs it
        // before the test looks at the results.
        queue.Drain();
    }

    // Looks for the side effects of a successful fetch as well as the values. The event list, log
    // and counter are not cleared between the cases of one test, so a stray effect in one case
    // also fails the later ones.
    void ExpectDefaultsKeptQuietly() {
        EXPECT_EQ(RemoteConfig::remoteConfig.secondsBetweenAds, 60);
        EXPECT_EQ(RemoteConfig::remoteConfig.hoursBetweenNotifications, 24);
        EXPECT_TRUE(analytics.Events().empty());
        EXPECT_FALSE(log.Contains("NEW AD TIME"));
        EXPECT_EQ(loadedAnnouncements, 0);
    }

    MainThreadQueue queue;
    FakeAnalyticsClient analytics;
    LogCapture log;
    int loadedAnnouncements = 0;
};

TEST_F(RemoteConfigTest, SuccessfulFetchSetsValuesLogsSendsAndAnnounces) {
    LoopbackHttpServer server;
    // One value is a JSON number and the other a JSON string; both must arrive as integers, 45 and
    // 12.
    server.SetResponse("/config", 200,
                       R"({"SecondsBetweenAds": 45, "HoursBetweenNotifications": "12"})");
    CurlHttpClient http(queue);
    HttpRemoteConfigClient client(http, queue, server.Url("/config"));

    RunFetch(client);

    EXPECT_EQ(RemoteConfig::remoteConfig.secondsBetweenAds, 45);
    EXPECT_EQ(RemoteConfig::remoteConfig.hoursBetweenNotifications, 12);
    EXPECT_EQ(log.Lines(ELogLevel::Info), std::vector<std::string>{"NEW AD TIME: 45"});
    // Asserted rather than expected, since the next lines index the first event.
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].name, "remote_config");
    // The vectors are compared element by element, so the order of the parameters matters too.
    const std::vector<AnalyticsParameter> expected = {
        AnalyticsParameter("secondsBetweenAds", 45),
        AnalyticsParameter("hoursBetweenNotifications", 12),
        AnalyticsParameter("app_version", APP_VERSION)};
    EXPECT_EQ(analytics.Events()[0].parameters, expected);
    EXPECT_EQ(loadedAnnouncements, 1);
}

TEST_F(RemoteConfigTest, FailedFetchesKeepTheDefaults) {
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    // The 500 response carries a body that would give 45 if the status were ignored. The last body
    // is valid JSON, but an array has no keys to read.
    const std::vector<Case> cases = {
        {"server error", 500, R"({"SecondsBetweenAds": 45})"},
        {"not JSON", 200, "SecondsBetweenAds=45"},
        {"not an object", 200, "[45, 12]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.SetResponse("/config", c.status, c.body);
        CurlHttpClient http(queue);
        HttpRemoteConfigClient client(http, queue, server.Url("/config"));
        RunFetch(client);
        EXPECT_EQ(client.LastFetchStatus(), ELastFetchStatus::Failure);
        ExpectDefaultsKeptQuietly();
    }
}

TEST_F(RemoteConfigTest, NoNetworkAndNoAddressKeepTheDefaults) {
    // The server lives only inside the block below, which leaves a well-formed address that it no
    // longer answers.
    std::string unreachable;
    {
        LoopbackHttpServer gone;
        unreachable = gone.Url("/config");
    }
    CurlHttpClient http(queue);
    for (const std::string& address : {unreachable, std::string()}) {
        SCOPED_TRACE(address);
        HttpRemoteConfigClient client(http, queue, address);
        RunFetch(client);
        // Even without a usable address the status must become Failure; if it stayed Pending,
        // RunFetch would wait out its full 20 seconds.
        EXPECT_EQ(client.LastFetchStatus(), ELastFetchStatus::Failure);
        ExpectDefaultsKeptQuietly();
    }
}

TEST_F(RemoteConfigTest, NoClientKeepsTheDefaults) {
    RemoteConfig::InstantiateRemoteConfig();
    ExpectDefaultsKeptQuietly();
}

TEST_F(RemoteConfigTest, HandsDefaultsAndAsksForFreshValues) {
    FakeRemoteConfigClient client;
    RemoteConfigClient::SetDefaultInstance(&client);
    RemoteConfig::InstantiateRemoteConfig();
    EXPECT_EQ(client.Defaults().at("SecondsBetweenAds").LongValue(), 60);
    EXPECT_EQ(client.Defaults().at("HoursBetweenNotifications").LongValue(), 24);
    // Exactly one fetch is requested. With an expiration of 100 nanoseconds, practically any value
    // fetched earlier counts as stale.
    EXPECT_EQ(client.FetchExpirations(),
              std::vector<std::chrono::nanoseconds>{std::chrono::nanoseconds(100)});

    // A fetch still pending leaves the defaults in place.
    EXPECT_EQ(RemoteConfig::remoteConfig.secondsBetweenAds, 60);
    // Completes the fetch while its status still reads Pending: completion alone must not activate
    // or announce anything.
    client.ScriptFetch(ELastFetchStatus::Pending);
    client.CompleteFetch();
    EXPECT_EQ(client.ActivateCount(), 0);
    ExpectDefaultsKeptQuietly();
}

TEST_F(RemoteConfigTest, RemoteValuesAreCutToTheirLow32BitsAndANegativePauseIsRefused) {
    struct Case {
        const char* seconds;
        const char* hours;
        int expectedSeconds;
        int expectedHours;
    };
    // A pause that reads as negative keeps the default, with one warning; hours are only shown.
    const std::vector<Case> cases = {
        {"4294967341", "12", 45, 12},  // 2^32 + 45
        {"4294967296", "0", 0, 0},     // 2^32: reads as 0, no pause, as asked
        {"0", "24", 0, 24},
        {"4294967295", "4294967295", 60, -1},  // 2^32 - 1 reads as -1
        {"-1", "24", 60, 24},
        {"-30", "24", 60, 24},
        {"-2147483648", "24", 60, 24},
        {"9223372036854775807", "0", 60, 0},  // the largest 64-bit value reads as -1
        {"2147483648", "24", 60, 24},         // 2^31 reads as INT32_MIN
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The cases leave different values behind, such as 45 and then 0, so each starts from
        // reset statics.
        World::ResetStatics();
        // A capture of its own lets each case count only its own warnings.
        LogCapture caseLog;
        FakeRemoteConfigClient client;
        client.ScriptFetch(ELastFetchStatus::Success,
                           {{"SecondsBetweenAds", RemoteConfigValue(c.seconds)},
                            {"HoursBetweenNotifications", RemoteConfigValue(c.hours)}});
        RemoteConfigClient::SetDefaultInstance(&client);
        RemoteConfig::InstantiateRemoteConfig();
        client.CompleteFetch();
        EXPECT_EQ(client.ActivateCount(), 1);
        EXPECT_EQ(RemoteConfig::remoteConfig.secondsBetweenAds, c.expectedSeconds);
        EXPECT_EQ(RemoteConfig::remoteConfig.hoursBetweenNotifications, c.expectedHours);
        // No case sends 60 itself, so an expected 60 can only mean the default was kept. For
        // example, "-30" expects 60 and one warning, while "0" expects 0 and none.
        const bool refused = c.expectedSeconds == 60;
        // The case with 4294967295 in both fields still expects a single warning, which shows that
        // negative hours add none.
        EXPECT_EQ(caseLog.Lines(ELogLevel::Warning).size(), refused ? 1u : 0u);
        if (refused) {
            // The text stops at the minus sign so that it matches whichever negative number was
            // read.
            EXPECT_TRUE(caseLog.Contains("Remote value of SecondsBetweenAds reads as -"));
            EXPECT_TRUE(caseLog.Contains("keeping 60"));
        }
    }
}

TEST_F(RemoteConfigTest, ValueThatIsNotAnIntegerKeepsItsFieldAndIsLogged) {
    FakeRemoteConfigClient client;
    client.ScriptFetch(ELastFetchStatus::Success,
                       {{"SecondsBetweenAds", RemoteConfigValue("45.5")},
                        {"HoursBetweenNotifications", RemoteConfigValue("6")}});
    RemoteConfigClient::SetDefaultInstance(&client);
    RemoteConfig::InstantiateRemoteConfig();
    client.CompleteFetch();

    // Fields are judged separately: the unreadable seconds keep 60 while the hours from the same
    // fetch still become 6.
    EXPECT_EQ(RemoteConfig::remoteConfig.secondsBetweenAds, 60);
    EXPECT_EQ(RemoteConfig::remoteConfig.hoursBetweenNotifications, 6);
    EXPECT_EQ(log.Lines(ELogLevel::Warning),
              std::vector<std::string>{
                  "Remote value of SecondsBetweenAds is not an integer: \"45.5\"; keeping 60"});
    // A refused value does not stop the rest of the load; the log line and the event report the 60
    // in effect.
    EXPECT_TRUE(log.Contains("NEW AD TIME: 60"));
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].parameters[0], AnalyticsParameter("secondsBetweenAds", 60));
}

TEST_F(RemoteConfigTest, MissingRemoteKeyReadsItsDefault) {
    FakeRemoteConfigClient client;
    client.ScriptFetch(ELastFetchStatus::Success,
                       {{"HoursBetweenNotifications", RemoteConfigValue("8")}});
    RemoteConfigClient::SetDefaultInstance(&client);
    RemoteConfig::InstantiateRemoteConfig();
    client.CompleteFetch();
    EXPECT_EQ(RemoteConfig::remoteConfig.secondsBetweenAds, 60);
    EXPECT_EQ(RemoteConfig::remoteConfig.hoursBetweenNotifications, 8);
    // An absent key falls back to its default without a warning, unlike a value that is present
    // but unreadable.
    EXPECT_TRUE(log.Lines(ELogLevel::Warning).empty());
}

}  // namespace
}  // namespace vistaloom
