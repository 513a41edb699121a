/*
 * Checks who hears the outcome of a rewarded video and how a payout affects interstitials. Each
 * requester writes its letter and answer into one shared list, so the list shows both who was told
 * and in what order.
 */
#include "ads/rewarded_video_ad.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "ads/ads_fixture.hpp"
#include "platform/ad_network.hpp"

namespace vistaloom::testing {
namespace {

class RewardedVideoAdTest : public AdsFixture {
protected:
    void SetUp() override { StartAds(); }

    // A requester that writes down each answer under its name.
    RewardedVideoAd::Callback Requester(char name) {
        return [this, name](bool rewarded) { answers.push_back({name, rewarded}); };
    }

    void Reward() { network.OnRewardedVideoAdRewarded.Announce("DefaultRewardedVideo"); }
    void Fail() { network.OnRewardedVideoAdShowFailed.Announce(AdError{520, "no video"}); }

    std::vector<std::pair<char, bool>> answers;
};

TEST_F(RewardedVideoAdTest, ShowAsksTheNetworkWithoutTestingAvailability) {
    network.ClearCalls();
    // The fake network was never told that a video is ready, and the request still reaches it; the
    // failure then comes back as false.
    ads->RewardedVideo()->Show(Requester('a'));
    EXPECT_EQ(network.Calls(), std::vector<std::string>{"ShowRewardedVideo()"});
    Fail();
    EXPECT_EQ(answers, (std::vector<std::pair<char, bool>>{{'a', false}}));
}

TEST_F(RewardedVideoAdTest, OnlyTheLatestRequesterHearsAndHearsEveryNotification) {
    ads->RewardedVideo()->Show(Requester('a'));
    ads->RewardedVideo()->Show(Requester('b'));
    // The second Show replaced the first callback, and an answer does not use it up, so 'b' hears
    // three times and 'a' never.
    Reward();
    Fail();
    Reward();
    EXPECT_EQ(answers,
              (std::vector<std::pair<char, bool>>{{'b', true}, {'b', false}, {'b', true}}));
}

TEST_F(RewardedVideoAdTest, NothingAnswersWithoutARequestOrWhenTheVideoIsOnlyClosed) {
    Reward();
    Fail();
    ads->RewardedVideo()->Show(Requester('a'));
    // Closing alone is no answer: the requester is told neither true nor false.
    network.OnRewardedVideoAdClosed.Announce();
    EXPECT_TRUE(answers.empty());
}

TEST_F(RewardedVideoAdTest, APayoutBlocksTheNextInterstitialForThePause) {
    network.interstitialReady = true;
    // Outlasts the pause that holds from startup, so that the refusals below can come only from
    // the payout.
    Run(70.0f);
    ads->RewardedVideo()->Show(Requester('a'));
    Reward();
    EXPECT_FALSE(ads->ShowInterstitial(Ads::POSITION_INTERSTITIAL_DEFAULT));
    Run(59.0f);
    EXPECT_FALSE(ads->ShowInterstitial(Ads::POSITION_INTERSTITIAL_DEFAULT));
    // Brings the time since the payout from 59 to 60 seconds, where the pause ends.
    Run(1.0f);
    EXPECT_TRUE(ads->ShowInterstitial(Ads::POSITION_INTERSTITIAL_DEFAULT));
}

}  // namespace
}  // namespace vistaloom::testing
