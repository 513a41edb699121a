/*
 * Checks what the facade passes between the ad network, the game and analytics. The fake network
 * records the calls it receives and lets a test announce its notifications by hand, while the fake
 * analytics client collects the resulting events. StartAds comes first in each test, since it
 * creates the facade, calls Init and runs one frame.
 */
#include "ads/ads.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_fixture.hpp"
#include "platform/ad_network.hpp"

namespace vistaloom::testing {
namespace {

using AdsTest = AdsFixture;

TEST_F(AdsTest, StartsTheNetworkInOrderWithConsentAndMetadataBeforeInit) {
    StartAds();
    const std::vector<std::string> expected = {
        "SetClientSideCallbacks(true)",
        "SetConsent(true)",
        "SetMetaData(IS_DeviceID_OptOut, false)",
        "SetMetaData(IS_Child_Directed, false)",
        "SetMetaData(Pangle_COPPA, 0)",
        "Init(7e3f9a12)",
        "ValidateIntegration()",
        "LoadBanner(Standard, Bottom)",
        // The frame after: the interstitial's first activation asks for one.
        "LoadInterstitial()",
    };
    // The whole list is compared, so a call that is extra, missing or out of order fails the test.
    EXPECT_EQ(network.Calls(), expected);
    ASSERT_NE(ads->RewardedVideo(), nullptr);
    ASSERT_NE(ads->Interstitial(), nullptr);
    ASSERT_NE(ads->Banner(), nullptr);
    EXPECT_EQ(Ads::Instance, ads);
    // The impression subscription came first of all: a notification now is reported.
    network.OnImpressionSuccess.Announce(nullptr);
    // An impression without data produces no event.
    EXPECT_TRUE(analytics.Events().empty());
}

TEST_F(AdsTest, ImpressionsGoStraightToTheClientWithSixParameters) {
    StartAds();
    const AdImpression paid{"house", "interstitial", "house_interstitial", 0.0125};
    network.OnImpressionSuccess.Announce(&paid);
    const AdImpression unpriced{"house", "banner", "house_banner", std::nullopt};
    network.OnImpressionSuccess.Announce(&unpriced);
    network.OnImpressionSuccess.Announce(nullptr);

    // Three announcements but two events: the null one is dropped.
    ASSERT_EQ(analytics.EventNames(),
              (std::vector<std::string>{"ad_impression_is", "ad_impression_is"}));
    const std::vector<AnalyticsParameter> expected = {{"ad_platform", Ads::AD_PLATFORM},
                                                      {"ad_source", "house"},
                                                      {"ad_unit_name", "interstitial"},
                                                      {"ad_format", "house_interstitial"},
                                                      {"currency", "USD"},
                                                      {"value", 0.0125}};
    EXPECT_EQ(analytics.Events()[0].parameters, expected);
    // The value is the last parameter. An impression without a price still carries it, as a double
    // of 0.0, so the parameter keeps its type.
    const AnalyticsParameter& value = analytics.Events()[1].parameters.back();
    EXPECT_EQ(value.Kind(), EAnalyticsParameterKind::Double);
    EXPECT_EQ(value.DoubleValue(), 0.0);
}

TEST_F(AdsTest, PauseStateReachesTheNetwork) {
    StartAds();
    // Drops the calls made at startup, leaving just those that the pause causes.
    network.ClearCalls();
    ads->OnApplicationPause(true);
    ads->OnApplicationPause(false);
    EXPECT_EQ(network.Calls(), (std::vector<std::string>{"SetPaused(true)", "SetPaused(false)"}));
}

}  // namespace
}  // namespace vistaloom::testing
