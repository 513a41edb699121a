/*
 * Requests a bottom banner, tracks whether it is showing and reserves screen space for it.
 * ShowBanner only sends a request; the network's loaded notification later sets bannerHeight, and
 * a value above 0 is what counts as visible. A failed load sets it to 0 and schedules another
 * request, so asking goes on while loads fail. Update turns this state into the SafeArea inset,
 * and OnDestroy cancels the timers and withdraws the inset.
 */
#include "ads/banner_ad.hpp"

#include <cmath>

#include "analytics/analytics_events.hpp"
#include "analytics/analytics_wrapper.hpp"
#include "engine/input/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/safe_area.hpp"

namespace vistaloom {
namespace {

// Fixed banner heights, density-independent units.
constexpr float STANDARD_HEIGHT = 50.0f;
constexpr float LARGE_HEIGHT = 90.0f;
constexpr float RECTANGLE_HEIGHT = 250.0f;
// Screen heights above this many density-independent units get the tall smart banner.
constexpr float SMART_TALL_ABOVE = 720.0f;
// What DisplayBanner sets the height to.
constexpr float DISPLAYED_HEIGHT = 50.0f;

}  // namespace

float BannerAd::CalculateBannerHeight(EBannerSize size, float dpi, int screenHeight) {
    // The scale is a whole number: 420 dpi gives 2.625, which rounds to 3, so a Standard banner
    // takes 3 x (50 + 5) = 165 pixels. Below 80 dpi it rounds to 0, and the height is then 0 too.
    const int scale = static_cast<int>(std::round(dpi / 160.0f));
    float base = STANDARD_HEIGHT;
    switch (size) {
        case EBannerSize::Standard:
            base = STANDARD_HEIGHT;
            break;
        case EBannerSize::Smart:
            // The limit is compared in pixels: at 320 dpi the scale is 2 and the limit 1440, so a
            // screen 1920 pixels high gets 90 and the result is 2 x 95 = 190.
            base = static_cast<float>(screenHeight) > SMART_TALL_ABOVE * static_cast<float>(scale)
                       ? LARGE_HEIGHT
                       : STANDARD_HEIGHT;
            break;
        case EBannerSize::Large:
            base = LARGE_HEIGHT;
            break;
        case EBannerSize::Rectangle:
            base = RECTANGLE_HEIGHT;
            break;
    }
    return static_cast<float>(scale) * (base + static_cast<float>(BORDER));
}

void BannerAd::ShowBanner() {
    LoadBanner();
}

void BannerAd::LoadBanner() {
    if (network != nullptr) {
        network->LoadBanner(_bannerSize, EBannerPosition::Bottom);
    }
}

void BannerAd::Init() {
    _bannerSize = EBannerSize::Standard;
    if (network == nullptr) {
        return;
    }
    subscriptions.Add(network->OnBannerAdLoaded, [this] { BannerAdLoadedEvent(); });
    subscriptions.Add(network->OnBannerAdLoadFailed,
                      [this](const AdError& error) { BannerAdLoadFailedEvent(error); });
    subscriptions.Add(network->OnBannerAdClicked, [this] { BannerAdClickedEvent(); });
    subscriptions.Add(network->OnBannerAdScreenPresented,
                      [this] { BannerAdScreenPresentedEvent(); });
    subscriptions.Add(network->OnBannerAdScreenDismissed,
                      [this] { BannerAdScreenDismissedEvent(); });
    subscriptions.Add(network->OnBannerAdLeftApplication,
                      [this] { BannerAdLeftApplicationEvent(); });
}

void BannerAd::DisplayBanner() {
    // A load normally makes the height positive already, so this goes on after HideBanner or a
    // failed load has set it back to 0, provided an earlier load succeeded.
    if (bannerHeight > 0.0f || hideThisSession || !isLoaded) {
        return;
    }
    if (backgroundImage != nullptr) {
        backgroundImage->SetActive(true);
    }
    if (network != nullptr) {
        network->DisplayBanner();
    }
    bannerHeight = DISPLAYED_HEIGHT;
}

void BannerAd::HideBanner() {
    if (bannerHeight <= 0.0f) {
        return;
    }
    if (backgroundImage != nullptr) {
        backgroundImage->SetActive(false);
    }
    if (network != nullptr) {
        network->HideBanner();
    }
    bannerHeight = 0.0f;
}

void BannerAd::HideThisSesion(bool hide) {
    // Clearing the flag shows nothing by itself; DisplayBanner has to be called afterwards.
    hideThisSession = hide;
    if (hide) {
        HideBanner();
    }
}

void BannerAd::BannerAdLoadedEvent() {
    isLoaded = true;
    bannerHeight = CalculateBannerHeight(_bannerSize, Screen::Dpi(), Screen::Height());
}

void BannerAd::BannerAdLoadFailedEvent(const AdError& error) {
    (void)error;
    bannerHeight = 0.0f;
    // Passing this as the owner lets KillTweensOf(this) in OnDestroy cancel the retry, whose
    // lambda would otherwise use a destroyed component.
    Sequence::DelayedCall(
        RETRY_SECONDS, [this] { ShowBanner(); }, this);
}

void BannerAd::BannerAdClickedEvent() {
    AnalyticsWrapper::Track(AnalyticsEvents::BANNER_CLICKED);
}

void BannerAd::Update() {
    // The strip the banner covers is its real size, whatever bannerHeight was last set to, so the
    // controls stay clear of it on every screen density.
    SafeArea::SetBottomInset(
        _isVisible() ? CalculateBannerHeight(_bannerSize, Screen::Dpi(), Screen::Height()) : 0.0f);
}

void BannerAd::OnDestroy() {
    Sequence::KillTweensOf(this);
    subscriptions.Clear();
    // The inset is held outside this component and its Update will not run again, so a banner
    // destroyed while visible has to give the strip back here.
    SafeArea::SetBottomInset(0.0f);
}

}  // namespace vistaloom
