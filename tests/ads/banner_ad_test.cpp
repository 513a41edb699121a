/*
 * Follows the banner through loading, showing, hiding, suppression and retries. The network's
 * notifications are announced by hand, and their effect is read from the banner's own state, the
 * calls recorded by the network and the bottom inset of the safe area. That inset is read after a
 * further frame, whereas the banner's height is read at once.
 */
#include "ads/banner_ad.hpp"

#include <gtest/gtest.h>

#include "ads/ads_fixture.hpp"
#include "engine/input/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/safe_area.hpp"

namespace vistaloom::testing {
namespace {

class BannerAdTest : public AdsFixture {
protected:
    void SetUp() override {
        Screen::SetDpi(320.0f);
        StartAds();
        banner = ads->Banner();
        // Startup has already asked for a banner; clearing that call lets the tests count from
        // zero.
        network.ClearCalls();
    }
    // The density is set through a static call rather than on the test's world, so it is put back
    // for the tests that follow.
    void TearDown() override { Screen::SetDpi(160.0f); }

    void Fail() { network.OnBannerAdLoadFailed.Announce(AdError{509, "no fill"}); }

    BannerAd* banner = nullptr;
};

TEST_F(BannerAdTest, HeightFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        float pixels;
    };
    // The heights fit 55 pixels times the density over 160, rounded to a whole number with halves
    // going up: 400 / 160 is 2.5, counts as 3 and gives 165, while 200 / 160 is 1.25, counts as 1
    // and gives 55.
    for (const Case& c : {Case{480, 165}, Case{400, 165}, Case{320, 110}, Case{240, 110},
                          Case{200, 55}, Case{0, 0}}) {
        EXPECT_EQ(BannerAd::CalculateBannerHeight(EBannerSize::Standard, c.dpi, 1920), c.pixels)
            << c.dpi << " dpi";
    }
    // The smart size is tall above 720 density-independent units of screen height.
    EXPECT_EQ(BannerAd::CalculateBannerHeight(EBannerSize::Smart, 320, 1441), 190);
    // At 320 dpi a pixel is half a unit, so 1440 pixels are exactly 720 units, not above the
    // limit, and one pixel more tips the size over.
    EXPECT_EQ(BannerAd::CalculateBannerHeight(EBannerSize::Smart, 320, 1440), 110);
    EXPECT_EQ(BannerAd::CalculateBannerHeight(EBannerSize::Rectangle, 160, 1920), 255);
}

TEST_F(BannerAdTest, ALoadedBannerCountsAsShownAndKeepsControlsClear) {
    EXPECT_FALSE(banner->_isVisible());
    network.OnBannerAdLoaded.Announce();
    EXPECT_EQ(banner->_bannerHeight(), 110.0f);
    world->Frame(FRAME);
    EXPECT_EQ(SafeArea::BottomInset(), 110.0f);
    // Already shown: displaying again changes nothing.
    banner->DisplayBanner();
    EXPECT_EQ(banner->_bannerHeight(), 110.0f);
    EXPECT_TRUE(network.Calls().empty());

    banner->HideBanner();
    EXPECT_EQ(banner->_bannerHeight(), 0.0f);
    world->Frame(FRAME);
    EXPECT_EQ(SafeArea::BottomInset(), 0.0f);
    banner->DisplayBanner();
    banner->DisplayBanner();
    // After a display by request the banner reports 50, not the 110 that followed the load. The
    // second DisplayBanner adds no network call.
    EXPECT_EQ(banner->_bannerHeight(), 50.0f);
    EXPECT_EQ(network.Calls(), (std::vector<std::string>{"HideBanner()", "DisplayBanner()"}));
    // The strip it covers is still its real size.
    world->Frame(FRAME);
    EXPECT_EQ(SafeArea::BottomInset(), 110.0f);
}

TEST_F(BannerAdTest, HideAndSuppressionCallNothingUnlessShown) {
    banner->HideBanner();
    banner->DisplayBanner();  // never loaded
    EXPECT_TRUE(network.Calls().empty());
    network.OnBannerAdLoaded.Announce();
    banner->HideThisSesion(true);
    EXPECT_FALSE(banner->_isVisible());
    banner->DisplayBanner();
    EXPECT_FALSE(banner->_isVisible());
    // Lifting the suppression does not bring the banner back; it takes a new DisplayBanner.
    banner->HideThisSesion(false);
    EXPECT_FALSE(banner->_isVisible());
    banner->DisplayBanner();
    EXPECT_TRUE(banner->_isVisible());
}

TEST_F(BannerAdTest, EachFailedLoadIsAskedAgainFiveSecondsLater) {
    network.OnBannerAdLoaded.Announce();
    Fail();
    EXPECT_EQ(banner->_bannerHeight(), 0.0f);
    Run(1.0f);
    Fail();
    Run(1.0f);
    Fail();
    // The failures came at 0, 1 and 2 seconds, and this run ends at 4.9, just short of the first
    // retry. The next ends at 5.1 with one load, and the last at 7.1 with all three, so a later
    // failure neither delays nor replaces an earlier retry.
    Run(2.9f);
    EXPECT_EQ(network.CountOf("LoadBanner(Standard, Bottom)"), 0);
    Run(0.2f);
    EXPECT_EQ(network.CountOf("LoadBanner(Standard, Bottom)"), 1);
    Run(2.0f);
    EXPECT_EQ(network.CountOf("LoadBanner(Standard, Bottom)"), 3);
}

TEST_F(BannerAdTest, DestroyingTheBannerCancelsItsRetries) {
    Fail();
    Run(2.0f);
    world->Destroy(&banner->GetGameObject());
    // Runs to 12 seconds after the failure, well past the retry due at 5.
    Run(10.0f);
    EXPECT_EQ(network.CountOf("LoadBanner(Standard, Bottom)"), 0);
}

TEST_F(BannerAdTest, ClicksAreReported) {
    network.OnBannerAdClicked.Announce();
    ASSERT_EQ(analytics.EventNames(), std::vector<std::string>{"banner_clicked"});
}

}  // namespace
}  // namespace vistaloom::testing
