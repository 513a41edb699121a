/*
 * Checks when an interstitial may be shown, by driving the ads facade with a scripted network and
 * hand-stepped real time. Most tests start from a confirmed show, which starts the pause, then
 * step the clock and compare what Show returns with the calls the network recorded. Network
 * answers come only when a test announces them.
 */
#include "ads/interstitial_ad.hpp"

#include <gtest/gtest.h>

#include "ads/ads_fixture.hpp"
#include "platform/ad_network.hpp"

namespace vistaloom::testing {
namespace {

class InterstitialAdTest : public AdsFixture {
protected:
    // Starts the ads and lets the network confirm a shown interstitial now.
    InterstitialAd& AfterAConfirmedShow() {
        StartAds();
        network.OnInterstitialAdShowSucceeded.Announce();
        network.interstitialReady = true;
        // Drops the calls recorded during start-up, so the tests see only what their own requests
        // cause.
        network.ClearCalls();
        return *ads->Interstitial();
    }

    // Moves real time on by exactly `seconds` in one frame.
    void Step(float seconds) { world->Frame(seconds); }
};

TEST_F(InterstitialAdTest, RefusesDuringTheFirstPauseWithoutAskingForAnything) {
    StartAds();
    network.interstitialReady = true;
    network.ClearCalls();
    Step(30.0f);
    EXPECT_FALSE(ads->ShowInterstitial(Ads::POSITION_INTERSTITIAL_DEFAULT));
    EXPECT_TRUE(network.Calls().empty());
}

TEST_F(InterstitialAdTest, PauseEndsAtExactlySixtySecondsAfterAConfirmedShow) {
    InterstitialAd& interstitial = AfterAConfirmedShow();
    EXPECT_EQ(interstitial.LastTimeAdShowedScs, Time::RealtimeSinceStartup());
    // The steps of 59.9 and 0.1 seconds bracket the 60-second limit from both sides.
    Step(59.9f);
    EXPECT_FALSE(interstitial.Show("any"));
    EXPECT_TRUE(network.Calls().empty());
    Step(0.1f);
    EXPECT_TRUE(interstitial.Show("any"));
    EXPECT_EQ(network.Calls(), std::vector<std::string>{"ShowInterstitial()"});
}

TEST_F(InterstitialAdTest, ARewardedPayoutRestartsThePause) {
    InterstitialAd& interstitial = AfterAConfirmedShow();
    Step(120.0f);
    // The first pause ended long ago, so only a restart at the payout explains the refusal 10
    // seconds later. The pause then ends after 10 + 49.9 + 0.1 = 60 seconds.
    network.OnRewardedVideoAdRewarded.Announce("DefaultRewardedVideo");
    Step(10.0f);
    EXPECT_FALSE(interstitial.Show("any"));
    Step(49.9f);
    EXPECT_FALSE(interstitial.Show("any"));
    Step(0.1f);
    EXPECT_TRUE(interstitial.Show("any"));
}

TEST_F(InterstitialAdTest, NothingLoadedStartsALoadAndALaterShowSucceeds) {
    InterstitialAd& interstitial = AfterAConfirmedShow();
    network.interstitialReady = false;
    Step(61.0f);
    EXPECT_FALSE(interstitial.Show("any"));
    EXPECT_EQ(network.Calls(), std::vector<std::string>{"LoadInterstitial()"});
    // No time is stepped before the next Show, so its success also proves that the refusal did not
    // restart the pause.
    network.interstitialReady = true;
    network.OnInterstitialAdReady.Announce();
    EXPECT_TRUE(interstitial.Show("any"));
}

TEST_F(InterstitialAdTest, AFailedShowAsksForANewAdvertAndKeepsThePauseOver) {
    InterstitialAd& interstitial = AfterAConfirmedShow();
    Step(61.0f);
    ASSERT_TRUE(interstitial.Show("any"));
    network.interstitialReady = false;
    network.OnInterstitialAdShowFailed.Announce(AdError{AdNetwork::ERROR_NOT_READY, "gone"});
    EXPECT_EQ(network.CountOf("LoadInterstitial()"), 1);
    // Still true without another step: a show that fails costs the player's next request no new
    // wait.
    EXPECT_TRUE(interstitial.IsTimeReady());
    // A failed load is not retried by itself.
    network.OnInterstitialAdLoadFailed.Announce(AdError{AdNetwork::ERROR_NO_FILL, "no fill"});
    EXPECT_EQ(network.CountOf("LoadInterstitial()"), 1);
}

TEST_F(InterstitialAdTest, TheRemotePauseIsReadAtEveryRequest) {
    InterstitialAd& interstitial = AfterAConfirmedShow();
    Step(20.0f);
    EXPECT_FALSE(interstitial.Show("any"));
    // The 20 seconds already passed now exceed the pause, so the same request succeeds without
    // moving the clock.
    RemoteConfig::remoteConfig.secondsBetweenAds = 15;
    EXPECT_TRUE(interstitial.Show("any"));
}

}  // namespace
}  // namespace vistaloom::testing
