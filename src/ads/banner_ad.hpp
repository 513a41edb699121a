// One banner advert at the bottom of the screen. ShowBanner asks the network for one; once it has
// loaded, the banner counts as visible with the pixel height of CalculateBannerHeight, and the
// SafeArea inset keeps that height clear of every control while it is visible. A failed load is
// asked again 5 seconds later (each failure its own timer; destroying the component cancels them).
// Display and Hide show or hide it with its backdrop; HideThisSesion suppresses it for the run.
//
// Added by the Ads facade, which sets the network and calls Init before ShowBanner: until Init
// has subscribed the six banner notifications the component hears nothing from the network.
#pragma once

#include "ads/ad_subscriptions.hpp"
#include "engine/scene/component.hpp"
#include "platform/ad_network.hpp"

namespace vistaloom {

class GameObject;

class BannerAd : public Component {
public:
    // Extra height, density-independent units, added to the banner's own.
    static constexpr int BORDER = 5;
    // Seconds before a failed load is asked again.
    static constexpr float RETRY_SECONDS = 5.0f;

    // The network that serves the banner (set by the facade).
    AdNetwork* network = nullptr;
    // Backdrop shown behind the banner while DisplayBanner shows it; may be null.
    GameObject* backgroundImage = nullptr;

    // Requests a banner (LoadBanner).
    void ShowBanner();
    // Asks the network for a banner of the requested size at the bottom.
    void LoadBanner();
    // Requests the standard size and subscribes the six banner notifications.
    void Init();
    // Shows the loaded banner and its backdrop; nothing when shown, suppressed or never loaded.
    void DisplayBanner();
    // Hides the banner and its backdrop when shown.
    void HideBanner();
    // True suppresses the banner for the rest of the run (hiding it); false allows DisplayBanner.
    void HideThisSesion(bool hide);
    // Always true.
    bool IsBannerEnabled() const { return true; }

    // Height of the shown banner in pixels; 0 when none is shown.
    float _bannerHeight() const { return bannerHeight; }
    bool _isVisible() const { return bannerHeight > 0.0f; }
    bool IsLoaded() const { return isLoaded; }

    // Pixels the banner of `size` takes on a screen of `dpi` and `screenHeight` pixels, border
    // included: round(dpi / 160) x (its height + BORDER); 0 on a screen that reports 0 dpi.
    static float CalculateBannerHeight(EBannerSize size, float dpi, int screenHeight);

    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const AdError& error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent() {}
    void BannerAdScreenDismissedEvent() {}
    void BannerAdLeftApplicationEvent() {}

protected:
    void Update() override;
    void OnDestroy() override;

private:
    EBannerSize _bannerSize = EBannerSize::Standard;
    float bannerHeight = 0.0f;
    bool isLoaded = false;
    bool hideThisSession = false;
    AdSubscriptions subscriptions;
};

}  // namespace vistaloom
