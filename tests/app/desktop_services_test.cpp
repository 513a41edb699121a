/*
 * Runs the desktop services against a loopback HTTP server to check remote tuning, the event log
 * and event delivery. Creating the services registers their clients with the static entry points
 * the game uses, and destroying them clears those again. Replies take effect while Update is
 * called, so the tests pump it until a condition holds. The log lies in the scratch folder and
 * outlives the services, which is how an undelivered event reaches the next run.
 */
#include "app/desktop_services.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "analytics/analytics_wrapper.hpp"
#include "content/remote_config.hpp"
#include "engine/scene/world.hpp"
#include "platform/http_remote_config_client.hpp"
#include "platform/jsonl_analytics_client.hpp"
#include "platform/remote_config_client.hpp"
#include "support/loopback_http_server.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = ScratchFolder();
        settings.dataFolder = folder;
        settings.appVersion = 321;
    }
    // The test body's locals are gone by now, so the services are closed before their folder is
    // removed.
    void TearDown() override {
        World::ResetStatics();
        std::filesystem::remove_all(folder);
    }

    // Runs frames of the services until `done` or a generous limit.
    template <class Done>
    bool PumpUntil(DesktopServices& services, Done done) {
        // A steady clock is unaffected by changes to the system time, so the 10 seconds hold.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            services.Update();
            ::usleep(2000);
        }
        // Asks once more, so a condition met just at the limit still counts; after a timeout this
        // is false and the caller's assertion fails.
        return done();
    }

    // A missing or empty log file reads as an empty string, so searches in it simply find nothing.
    std::string Log() const {
        std::ifstream file(folder / JsonlAnalyticsClient::LOG_FILE_NAME);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    DesktopServiceSettings settings;
};

TEST_F(DesktopServicesTest, RemoteTuningArrivesThroughTheFrameAndItsEventIsLoggedAndDelivered) {
    // Declared before the services, so it is still there to answer when they are destroyed.
    LoopbackHttpServer server;
    server.SetResponse("/tuning", 200,
                       R"({"SecondsBetweenAds": 45, "HoursBetweenNotifications": 12})");
    server.SetResponse("/events", 200, "");
    settings.remoteConfigAddress = server.Url("/tuning");
    settings.analyticsEndpoint = server.Url("/events");
    {
        // The inner scope ends the services early, so the checks after it can see that both static
        // clients were cleared.
        DesktopServices services(settings);
        ASSERT_NE(services.RemoteConfig(), nullptr);
        EXPECT_EQ(RemoteConfigClient::DefaultInstance(), services.RemoteConfig());
        EXPECT_EQ(AnalyticsWrapper::Client(), &services.Analytics());

        RemoteConfig::InstantiateRemoteConfig();
        ASSERT_TRUE(
            PumpUntil(services, [] { return RemoteConfig::remoteConfig.secondsBetweenAds == 45; }));
        EXPECT_EQ(RemoteConfig::remoteConfig.hoursBetweenNotifications, 12);
        EXPECT_NE(Log().find(R"("name":"remote_config")"), std::string::npos) << Log();
        EXPECT_NE(Log().find(R"("value":321)"), std::string::npos) << "the app version";

        JsonlAnalyticsClient& analytics = services.Analytics();
        // Delivery is finished only when no request is under way and the delivered count has
        // caught up with the logged bytes.
        ASSERT_TRUE(PumpUntil(services, [&analytics] {
            return !analytics.IsSending() && analytics.DeliveredBytes() == analytics.LoggedBytes();
        }));
        bool posted = false;
        // The server also receives the request for the tuning, so the event is looked for among
        // the POST bodies.
        for (const LoopbackRequest& request : server.Requests()) {
            posted |=
                request.method == "POST" && request.body.find("remote_config") != std::string::npos;
        }
        EXPECT_TRUE(posted);
    }
    EXPECT_EQ(RemoteConfigClient::DefaultInstance(), nullptr);
    EXPECT_EQ(AnalyticsWrapper::Client(), nullptr);
}

TEST_F(DesktopServicesTest, WithoutAddressesEventsStayInTheLogAndTuningIsOff) {
    DesktopServices services(settings);
    EXPECT_EQ(services.RemoteConfig(), nullptr);
    EXPECT_EQ(RemoteConfigClient::DefaultInstance(), nullptr);
    AnalyticsWrapper::Track("level_start_Animals0");
    services.Update();
    EXPECT_FALSE(services.Analytics().IsSending());
    EXPECT_NE(Log().find("level_start_Animals0"), std::string::npos);
}

TEST_F(DesktopServicesTest, ClosingWithABatchInFlightKeepsItsEventForTheNextRun) {
    LoopbackHttpServer server;
    LoopbackResponse slow;
    // Longer than the 10 second wait below, so no reply can arrive before the services close.
    slow.delaySeconds = 30.0;
    server.SetResponse("/events", slow);
    settings.analyticsEndpoint = server.Url("/events");
    {
        DesktopServices services(settings);
        AnalyticsWrapper::Track("level_start_Animals0");
        services.Update();
        EXPECT_TRUE(services.Analytics().IsSending());
        // Waits until the server has the request, so that the services close with the batch truly
        // in flight and not before it was sent.
        ASSERT_TRUE(server.WaitForRequests(1, 10.0));
    }
    // The next run finds the event still undelivered and sends it again.
    server.SetResponse("/events", 200, "");
    DesktopServices services(settings);
    JsonlAnalyticsClient& analytics = services.Analytics();
    // The first run never got an answer, so nothing counts as delivered.
    EXPECT_EQ(analytics.DeliveredBytes(), 0u);
    ASSERT_TRUE(PumpUntil(
        services, [&analytics] { return analytics.DeliveredBytes() == analytics.LoggedBytes(); }));
    // The request that was cut off and its repeat make two.
    EXPECT_EQ(server.Requests().size(), 2u);
}

}  // namespace
}  // namespace vistaloom
