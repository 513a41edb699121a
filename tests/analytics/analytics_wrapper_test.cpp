/*
 * Checks what AnalyticsWrapper hands to the client it was given, using a fake client that keeps
 * the events it receives. The wrapper is reached through static calls, so its client outlasts a
 * single test: the fixture installs one with an app version and takes it out again afterwards.
 * Tests call a tracking function and then compare the recorded names and parameters, in order,
 * with a full expected list. The last test works without the fixture to cover the state after a
 * client was removed.
 */
#include "analytics/analytics_wrapper.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/analytics_events.hpp"
#include "analytics/analytics_parameters.hpp"
#include "platform/fake_analytics_client.hpp"
#include "support/log_capture.hpp"

namespace vistaloom {
namespace {

constexpr int APP_VERSION = 251;

class AnalyticsWrapperTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the wrapper receives a pointer to a
    // finished client.
    AnalyticsWrapperTest() { AnalyticsWrapper::Init(&client, APP_VERSION); }
    // This body runs before the member client is destroyed, so the wrapper never holds a pointer
    // to a dead one between tests.
    ~AnalyticsWrapperTest() override { AnalyticsWrapper::Init(nullptr, 0); }

    FakeAnalyticsClient client;
};

TEST_F(AnalyticsWrapperTest, AppVersionIsAlwaysTheLastParameter) {
    AnalyticsWrapper::Track("terms_accepted");
    AnalyticsWrapper::Track("remote_config",
                            {AnalyticsParameter("secondsBetweenAds", 45),
                             AnalyticsParameter("ratio", 0.5f), AnalyticsParameter("text", "x")});
    // Fatal on a mismatch, because the checks below index the first two events.
    ASSERT_EQ(client.Events().size(), 2u);
    EXPECT_EQ(client.Events()[0].parameters,
              std::vector<AnalyticsParameter>{AnalyticsParameter("app_version", APP_VERSION)});
    // The version goes in as an int and is stored as the Long kind.
    EXPECT_EQ(client.Events()[0].parameters[0].Kind(), EAnalyticsParameterKind::Long);
    // The ratio was tracked as a float and is expected as a double; 0.5 is exact in both, so the
    // comparison needs no tolerance.
    const std::vector<AnalyticsParameter> expected = {
        AnalyticsParameter("secondsBetweenAds", 45), AnalyticsParameter("ratio", 0.5),
        AnalyticsParameter("text", "x"), AnalyticsParameter("app_version", APP_VERSION)};
    EXPECT_EQ(client.Events()[1].parameters, expected);
}

TEST_F(AnalyticsWrapperTest, ExceptionIsLoggedAndSent) {
    LogCapture log;
    AnalyticsWrapper::TrackException("texture missing");
    EXPECT_EQ(log.Lines(ELogLevel::Error), std::vector<std::string>{"DWLog e: texture missing"});
    ASSERT_EQ(client.Events().size(), 1u);
    EXPECT_EQ(client.Events()[0].name, "exception");
    const std::vector<AnalyticsParameter> expected = {
        AnalyticsParameter("exception_message", "texture missing"),
        AnalyticsParameter("app_version", APP_VERSION)};
    EXPECT_EQ(client.Events()[0].parameters, expected);
    EXPECT_EQ(client.Events()[0].parameters[0].Kind(), EAnalyticsParameterKind::String);
}

TEST_F(AnalyticsWrapperTest, LevelEventNamesReplaceOnlySpaces) {
    AnalyticsWrapper::TrackLevelStart("Wild Animals", 3);
    AnalyticsWrapper::TrackLevelRestart("Sea  Life", 12);
    AnalyticsWrapper::TrackLevelStart("Café-Noir.v2", 0);
    // Each space becomes one underscore, so two spaces give two, while accents, hyphens and dots
    // stay. The number follows with no separator: "Café-Noir.v2" with 0 ends in "v20".
    EXPECT_EQ(client.EventNames(),
              (std::vector<std::string>{"level_start_Wild_Animals3", "level_restart_Sea__Life12",
                                        "level_start_Café-Noir.v20"}));
    EXPECT_EQ(AnalyticsWrapper::LevelEventName(AnalyticsEvents::LEVEL_SHARE_KEY, "A B C", 1),
              "level_share_A_B_C1");
}

TEST_F(AnalyticsWrapperTest, RepeatedParameterNamesReachTheClientInOrder) {
    // The level-finish event sends its time and its extra points under one name.
    AnalyticsWrapper::Track("level_finish_A0",
                            {AnalyticsParameter(AnalyticsParameters::TIME_SPENT_IN_LEVEL, 20.0),
                             AnalyticsParameter(AnalyticsParameters::LEVEL_EXTRA_POINTS, 150)});
    ASSERT_EQ(client.Events().size(), 1u);
    // Comparing the whole list shows that the second entry neither replaces the first nor merges
    // with it, and that the version still comes after both.
    const std::vector<AnalyticsParameter> expected = {
        AnalyticsParameter("time_spent_in_level", 20.0),
        AnalyticsParameter("time_spent_in_level", 150),
        AnalyticsParameter("app_version", APP_VERSION)};
    EXPECT_EQ(client.Events()[0].parameters, expected);
}

TEST(AnalyticsWrapperWithoutClientTest, EventsGoNowhereAndExceptionsAreStillLogged) {
    // Installed and then removed, so the test covers taking a client out and not just never having
    // had one.
    FakeAnalyticsClient former;
    AnalyticsWrapper::Init(&former, APP_VERSION);
    AnalyticsWrapper::Init(nullptr, 0);
    LogCapture log;
    AnalyticsWrapper::Track("level_start_A0");
    AnalyticsWrapper::TrackException("no client");
    EXPECT_EQ(AnalyticsWrapper::Client(), nullptr);
    EXPECT_TRUE(former.Events().empty()) << "a client taken out hears nothing more";
    EXPECT_EQ(log.Lines(ELogLevel::Error), std::vector<std::string>{"DWLog e: no client"});
}

}  // namespace
}  // namespace vistaloom
