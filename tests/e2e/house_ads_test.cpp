#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/house_ad_creatives.hpp"
#include "content/remote_config.hpp"
#include "e2e/game_session.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/key.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/image.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/safe_area.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "hud/game_ui.hpp"
#include "popups/popup_manager.hpp"

namespace vistaloom::testing {
namespace {

class HouseAdsTest : public GameSession {
protected:
    // The house adverts as the game opens them, promoting every theme with a card image.
    static HouseAdSettings AdSettings(bool fill = true) {
        HouseAdSettings settings;
        settings.fill = fill;
        settings.creatives = HouseAdCreatives::From(Configs::SortedThemeConfigs());
        settings.openTheme = &HouseAdCreatives::OpenInGallery;
        return settings;
    }

    void LaunchWithAds(bool fill = true) { LaunchWithAds(AdSettings(fill)); }

    void LaunchWithAds(const HouseAdSettings& settings) {
        houseAds = settings;
        Launch();
        Record();
    }

    // Subscribes to the current network, so a test that launches again must pass through here
    // again. Words are kept in the order the events arrive, and the error and string arguments are
    // dropped.
    void Record() {
        adNetwork->OnInterstitialAdReady.Add([this] { heard.push_back("ready"); });
        adNetwork->OnInterstitialAdLoadFailed.Add(
            [this](const AdError&) { heard.push_back("load failed"); });
        adNetwork->OnInterstitialAdShowSucceeded.Add([this] { heard.push_back("shown"); });
        adNetwork->OnInterstitialAdShowFailed.Add(
            [this](const AdError&) { heard.push_back("show failed"); });
        adNetwork->OnInterstitialAdClosed.Add([this] { heard.push_back("closed"); });
        adNetwork->OnInterstitialAdClicked.Add([this] { heard.push_back("clicked"); });
        adNetwork->OnRewardedVideoAdRewarded.Add(
            [this](const std::string&) { heard.push_back("rewarded"); });
        adNetwork->OnRewardedVideoAdShowFailed.Add(
            [this](const AdError&) { heard.push_back("video failed"); });
        adNetwork->OnRewardedVideoAdClosed.Add([this] { heard.push_back("video closed"); });
        adNetwork->OnBannerAdLoadFailed.Add(
            [this](const AdError&) { heard.push_back("banner failed"); });
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest whole frame: a quotient of 59.99 runs 60 frames,
        // where plain truncation would run 59.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            world->Frame(FRAME);
        }
    }

    // Taps the middle of a widget on the adverts' overlay, whose canvas has a scale of its own.
    void TapOnOverlay(GameObject& widget) {
        // Rect is in canvas units and the tap is in pixels. With a scale of 2, a centre at (100,
        // 50) is tapped at (200, 100).
        TapAt(RectTransform::Of(widget).Rect().Center() * OverlayScale());
    }

    float OverlayScale() const {
        return adNetwork->GetGameObject().GetComponent<Canvas>()->ScaleFactor();
    }

    // The laid-out rectangle of a part of an advert on the overlay, canvas units.
    UiRect OverlayRect(const char* advert, const char* part) const {
        const Transform* root = adNetwork->GetTransform().Find(advert);
        const Transform* found = root != nullptr ? root->Find(part) : nullptr;
        // The expectation does not stop the test, so a missing part is reported by name and the
        // caller goes on with a default rectangle instead of a null pointer.
        EXPECT_NE(found, nullptr) << advert << " / " << part;
        return found != nullptr ? RectTransform::Of(found->GetGameObject()).Rect() : UiRect{};
    }

    // Matches the whole word anywhere in the list. A word stays after its advert is gone, so a
    // check on a second advert proves something only for a word that the first one did not leave.
    bool Heard(const std::string& what) const {
        return std::find(heard.begin(), heard.end(), what) != heard.end();
    }

    // The back key pressed and let go, a frame each, as a phone's would be.
    void PressBack() {
        world->GetInput().Push(InputEvent::KeyDown(EKey::Escape));
        world->Frame(FRAME);
        world->GetInput().Push(InputEvent::KeyUp(EKey::Escape));
        world->Frame(FRAME);
    }

    bool PopupOpen() const { return scene.popups.manager->HasCurrentPopup(); }

    // The advert units of the impressions reported so far, in order.
    std::vector<std::string> ImpressionUnits() const {
        std::vector<std::string> units;
        for (const RecordedAnalyticsEvent& event : platform.analytics.Events()) {
            if (event.name == "ad_impression_is") {
                units.push_back(event.parameters[2].StringValue());
            }
        }
        return units;
    }

    std::vector<std::string> heard;
};

TEST_F(HouseAdsTest, InterstitialStopsTheGameUntilItsCloseButtonIsTapped) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    LaunchWithAds();
    adNetwork->LoadInterstitial();
    Run(1.0f);
    ASSERT_TRUE(Heard("ready"));
    ASSERT_TRUE(adNetwork->IsInterstitialReady());

    adNetwork->ShowInterstitial();
    Run(0.5f);
    EXPECT_TRUE(Heard("shown"));
    EXPECT_EQ(adNetwork->Showing(), HouseAdNetwork::EShowing::Interstitial);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // No way out before the delay; a tap where the button will be does nothing.
    EXPECT_EQ(adNetwork->InterstitialClose(), nullptr);
    Capture("house_interstitial_waiting.png");
    Run(3.0f);
    Button* close = adNetwork->InterstitialClose();
    ASSERT_NE(close, nullptr);
    Capture("house_interstitial.png");

    TapOnOverlay(close->GetGameObject());
    EXPECT_TRUE(Heard("closed"));
    EXPECT_FALSE(Heard("clicked"));
    EXPECT_EQ(adNetwork->Showing(), HouseAdNetwork::EShowing::Nothing);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // The next one is left at once through its button, which says so and counts as a click:
    // between two pictures it leads back to the game, nowhere else.
    Run(1.0f);
    ASSERT_TRUE(adNetwork->IsInterstitialReady());
    adNetwork->ShowInterstitial();
    Run(0.5f);
    const Transform* action =
        adNetwork->GetTransform().Find("House Interstitial")->Find("Card")->Find("Continue");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetGameObject().GetComponentInChildren<UiText>()->Text(), "Continue");
    TapOnOverlay(action->GetGameObject());
    EXPECT_TRUE(Heard("clicked"));
    EXPECT_EQ(adNetwork->Showing(), HouseAdNetwork::EShowing::Nothing);
}

TEST_F(HouseAdsTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    LaunchWithAds();
    Run(1.0f);
    ASSERT_TRUE(adNetwork->IsRewardedVideoAvailable());

    adNetwork->ShowRewardedVideo("");
    Run(2.0f);
    Capture("house_rewarded_video.png");
    EXPECT_EQ(adNetwork->RewardedVideoFinish(), nullptr);
    TapOnOverlay(adNetwork->RewardedVideoClose()->GetGameObject());
    EXPECT_TRUE(Heard("video closed"));
    EXPECT_FALSE(Heard("rewarded"));
    EXPECT_FALSE(adNetwork->IsRewardedVideoAvailable());

    Run(1.0f);
    ASSERT_TRUE(adNetwork->IsRewardedVideoAvailable());
    adNetwork->ShowRewardedVideo("");
    Run(5.2f);
    EXPECT_TRUE(Heard("rewarded"));
    const Transform* kicker =
        adNetwork->GetTransform().Find("House Rewarded Video")->Find("Card")->Find("Kicker");
    ASSERT_NE(kicker, nullptr);
    EXPECT_EQ(kicker->GetGameObject().GetComponent<UiText>()->Text(), "VIDEO ENDED");
    Button* finish = adNetwork->RewardedVideoFinish();
    ASSERT_NE(finish, nullptr);
    Capture("house_rewarded_video_earned.png");
    TapOnOverlay(finish->GetGameObject());
    EXPECT_EQ(adNetwork->Showing(), HouseAdNetwork::EShowing::Nothing);
}

TEST_F(HouseAdsTest, TheBackKeyUnderAFullScreenAdvertIsTheAdvertsOwn) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    StoreFirstThemeFinished(3);
    LaunchWithAds();
    adNetwork->LoadInterstitial();
    Run(1.0f);
    adNetwork->ShowInterstitial();
    Run(0.5f);

    // Before its close button is up the key is ignored, and the screen below never hears it.
    PressBack();
    EXPECT_EQ(adNetwork->Showing(), HouseAdNetwork::EShowing::Interstitial);
    EXPECT_FALSE(PopupOpen());
    Run(3.0f);
    ASSERT_NE(adNetwork->InterstitialClose(), nullptr);
    PressBack();
    EXPECT_EQ(adNetwork->Showing(), HouseAdNetwork::EShowing::Nothing);
    EXPECT_TRUE(Heard("closed"));
    EXPECT_FALSE(Heard("clicked"));
    Run(0.5f);
    EXPECT_FALSE(PopupOpen());

    // A video closed by the key before its end pays nothing.
    adNetwork->ShowRewardedVideo("");
    Run(1.0f);
    PressBack();
    EXPECT_EQ(adNetwork->Showing(), HouseAdNetwork::EShowing::Nothing);
    EXPECT_TRUE(Heard("video closed"));
    EXPECT_FALSE(Heard("rewarded"));
    Run(0.5f);
    EXPECT_FALSE(PopupOpen());

    // With no advert up the key is the game's again: it asks whether to quit.
    PressBack();
    EXPECT_TRUE(PopupOpen());
}

TEST_F(HouseAdsTest, ImpressionsCountWhatThePlayerSaw) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    // Below 80 dpi a banner is 0 pixels tall: loaded, but never seen.
    Screen::SetDpi(72.0f);
    LaunchWithAds();
    Run(1.0f);
    EXPECT_FALSE(adNetwork->BannerShown());
    EXPECT_TRUE(ImpressionUnits().empty());

    // A video closed early was still shown.
    adNetwork->ShowRewardedVideo("");
    Run(1.0f);
    TapOnOverlay(adNetwork->RewardedVideoClose()->GetGameObject());
    EXPECT_FALSE(Heard("rewarded"));
    EXPECT_EQ(ImpressionUnits(), std::vector<std::string>{"rewarded_video"});

    // The same banner counts once it shows.
    Screen::SetDpi(160.0f);
    Run(0.5f);
    EXPECT_TRUE(adNetwork->BannerShown());
    EXPECT_EQ(ImpressionUnits(), (std::vector<std::string>{"rewarded_video", "banner"}));
}

TEST_F(HouseAdsTest, TheBannersPlayOpensTheGalleryAtThePromotedTheme) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    StoreFirstThemeFinished(3);
    // The last theme promoted, far down the list from the picture being played.
    HouseAdSettings settings = AdSettings();
    settings.creatives = {settings.creatives.back()};
    const int promoted = settings.creatives.front().themeId;
    const std::string& theme = Configs::SortedThemeConfigs()[promoted].themeName;
    LaunchWithAds(settings);
    Run(1.0f);
    ASSERT_TRUE(adNetwork->BannerShown());
    ASSERT_NE(scene.game->CurrentPicture(), nullptr);

    const Transform* play = adNetwork->GetTransform()
                                .Find("House Banner")
                                ->Find("Strip")
                                ->Find("Content")
                                ->Find("Play");
    ASSERT_NE(play, nullptr);
    TapOnOverlay(play->GetGameObject());
    Run(0.5f);

    // The click is reported as before, once; the picture is left for the gallery.
    const std::vector<std::string> names = platform.analytics.EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "banner_clicked"), 1);
    EXPECT_EQ(scene.game->CurrentPicture(), nullptr);
    ASSERT_TRUE(scene.gallery.menu->GetGameObject().ActiveInHierarchy());
    // The promoted theme's first row is on screen, in the list's view.
    const LevelButton* first = scene.gallery.menu->ButtonOf(MenuUI::PictureKey(theme, 0));
    ASSERT_NE(first, nullptr);
    const UiRect row = RectTransform::Of(first->GetGameObject()).Rect();
    const UiRect view = RectTransform::Of(scene.gallery.scroll->GetGameObject()).Rect();
    EXPECT_GE(row.min.y, view.min.y) << theme;
    EXPECT_LE(row.max.y, view.max.y) << theme;
    Capture("house_banner_opened_theme.png");
}

TEST_F(HouseAdsTest, BannerKeepsTheHudClearOfItsStrip) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    LaunchWithAds();
    Run(1.0f);
    ASSERT_TRUE(adNetwork->BannerShown());
    // The inset is strictly greater than the banner's height, so the HUD keeps more than the strip
    // itself free.
    EXPECT_GT(SafeArea::BottomInset(), adNetwork->BannerPixels());
    // The HUD's canvas has its own scale, so its bottom edge is turned into pixels before it is
    // compared with the inset.
    const float hudBottom = RectTransform::Of(scene.hud.gameUi->GetGameObject()).Rect().min.y *
                            scene.hud.canvas->ScaleFactor();
    EXPECT_NEAR(hudBottom, SafeArea::BottomInset(), 1.0f);
    Capture("house_banner.png");
}

TEST_F(HouseAdsTest, APlayerBuysAHintAndClosesAnInterstitialThroughTheScreen) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    LaunchWithAds();
    // No pause, so the start after the fifth win asks for an interstitial and gets one.
    RemoteConfig::remoteConfig.secondsBetweenAds = 0;
    const std::string wins = Autoplay(6, 300.0f);
    EXPECT_NE(wins.find("won theme=0 picture=3 "), std::string::npos) << wins;

    EXPECT_TRUE(Heard("rewarded"));
    EXPECT_TRUE(Heard("video closed"));
    EXPECT_TRUE(Heard("shown"));
    EXPECT_TRUE(Heard("closed"));
    EXPECT_EQ(ImpressionUnits(),
              (std::vector<std::string>{"banner", "rewarded_video", "interstitial"}));
    const std::vector<std::string> names = platform.analytics.EventNames();
    for (const char* counted : {"hint_ad_count_1", "interstitial_ad_count_1"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), counted), names.end()) << counted;
    }
    // The bar bought on the first picture after the lessons went with its win.
    EXPECT_FALSE(scene.hud.gameUi->helperSlider->GetGameObject().ActiveSelf());
}

TEST_F(HouseAdsTest, AdvertsFitEveryScreenShape) {
    // One context for every shape: the shared glyph atlases keep their textures in it.
    ASSERT_NO_FATAL_FAILURE(StartGl({1024, 1024}));
    // Three portrait shapes and the same three turned on their side. No side is longer than the
    // 1024 pixels the context was started with.
    for (const glm::ivec2 size :
         {glm::ivec2(768, 1024), glm::ivec2(540, 960), glm::ivec2(432, 960), glm::ivec2(1024, 768),
          glm::ivec2(960, 540), glm::ivec2(960, 432)}) {
        const std::string shape = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(shape);
        // Screen and renderer take the new size before the launch, so that the first layout and
        // the first frame already use it.
        Screen::SetSize(size.x, size.y);
        renderer->Resize(size);
        // Words from the previous shape would otherwise still be found.
        heard.clear();
        LaunchWithAds();
        adNetwork->LoadInterstitial();
        Run(1.0f);
        ASSERT_TRUE(adNetwork->BannerShown());

        // The banner spans the bottom of the screen, as tall as the network says.
        const Canvas& overlay = *adNetwork->GetGameObject().GetComponent<Canvas>();
        const UiRect strip = OverlayRect("House Banner", "Strip");
        EXPECT_NEAR(strip.min.y * overlay.ScaleFactor(), 0.0f, 1.0f);
        EXPECT_NEAR(strip.Size().x * overlay.ScaleFactor(), static_cast<float>(size.x), 1.0f);
        EXPECT_NEAR(strip.Size().y * overlay.ScaleFactor(), adNetwork->BannerPixels(), 1.0f);

        // Each full-screen advert's card lies wholly on the screen.
        const auto cardOnScreen = [&](const char* advert) {
            // Card and canvas size are both in canvas units, so they are compared without the
            // scale. A card that touches the screen's edge still counts as on it.
            const UiRect card = OverlayRect(advert, "Card");
            const glm::vec2 canvas = overlay.Size();
            return card.min.x >= 0.0f && card.min.y >= 0.0f && card.max.x <= canvas.x &&
                   card.max.y <= canvas.y;
        };
        adNetwork->ShowInterstitial();
        // Runs past the delay of the close button, which is tapped below and does not exist before
        // then.
        Run(3.5f);
        EXPECT_TRUE(cardOnScreen("House Interstitial"));
        Capture("house_interstitial_" + shape + ".png");
        TapOnOverlay(adNetwork->InterstitialClose()->GetGameObject());
        Run(1.0f);
        adNetwork->ShowRewardedVideo("");
        Run(2.0f);
        EXPECT_TRUE(cardOnScreen("House Rewarded Video"));
        Capture("house_rewarded_video_" + shape + ".png");
        // Ends this launch before the next shape is set. The overlay reference and the lambda
        // above belong to this world and go out of scope with the pass.
        world.reset();
    }
}

TEST_F(HouseAdsTest, WithoutFillEveryLoadAndShowFails) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    LaunchWithAds(false);
    adNetwork->LoadInterstitial();
    Run(1.0f);
    EXPECT_TRUE(Heard("load failed"));
    EXPECT_TRUE(Heard("banner failed"));
    EXPECT_FALSE(adNetwork->BannerShown());
    // A banner that failed to load must reserve no room at the bottom.
    EXPECT_EQ(SafeArea::BottomInset(), 0.0f);
    // Both shows are asked for with nothing loaded. Each must answer with its failure event and
    // leave nothing showing, so that a caller waiting for an outcome gets one.
    adNetwork->ShowInterstitial();
    adNetwork->ShowRewardedVideo("");
    Run(0.1f);
    EXPECT_TRUE(Heard("show failed"));
    EXPECT_TRUE(Heard("video failed"));
    EXPECT_EQ(adNetwork->Showing(), HouseAdNetwork::EShowing::Nothing);
}

}  // namespace
}  // namespace vistaloom::testing
