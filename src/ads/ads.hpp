// The one entry point to advertising. Init starts the ad network once, at the Game controller's
// first activation: impression reports first, then client-side callbacks, consent (always given),
// three privacy metadata pairs, the app key, the three ad components on this object (rewarded
// video, interstitial, banner), the network's self-check and the first banner request. Every
// impression is reported as "ad_impression_is" straight to the analytics client (no app
// version). The app's pause state goes to the network from creation on.
//
// The scene sets the network and the app key; everything else reaches the facade through
// `Instance` and its three accessors (null before Init).
#pragma once

#include <string>

#include "ads/ad_subscriptions.hpp"
#include "engine/scene/component.hpp"
#include "game/game_ads.hpp"

namespace vistaloom {

class AdNetwork;
class BannerAd;
class GameObject;
class InterstitialAd;
class RewardedVideoAd;
struct AdImpression;

class Ads : public Component, public GameAds {
public:
    // What "ad_platform" names: our own ad service.
    static constexpr const char* AD_PLATFORM = "vistaloomHouseAds";
    static constexpr const char* CURRENCY = "USD";

    // The facade of the run; set when it is created, cleared with the world.
    static Ads* Instance;

    // The network adverts come from, and the key naming the app to it (set in the scene).
    AdNetwork* network = nullptr;
    std::string appKey;
    // Backdrop of the banner (scene content; may be null).
    GameObject* bannerBackground = nullptr;

    // The start-up sequence; called once.
    void Init();
    void SetConsent(bool isConsentProvided);
    // Asks the network to check its own set-up (a diagnostic; the outcome is not read).
    void VerifyIntegration();
    // Reports an impression; a notification without a record reports nothing.
    void ImpressionSuccessEvent(const AdImpression* impression);
    // Passes the app's pause state to the network.
    void OnApplicationPause(bool paused);

    vistaloom::RewardedVideoAd* RewardedVideo() const { return m_RewardedVideo; }
    vistaloom::InterstitialAd* Interstitial() const { return m_Interstitial; }
    vistaloom::BannerAd* Banner() const { return m_Banner; }

    // The Game controller's view: Init, and an interstitial through the wrapper's pause.
    void Initialize() override { Init(); }
    bool ShowInterstitial(const std::string& placement) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    vistaloom::RewardedVideoAd* m_RewardedVideo = nullptr;
    vistaloom::InterstitialAd* m_Interstitial = nullptr;
    vistaloom::BannerAd* m_Banner = nullptr;
    AdSubscriptions subscriptions;
};

}  // namespace vistaloom
