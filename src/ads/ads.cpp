/*
 * Wires one ad network to the game: it configures and starts the network, adds the three ad
 * components to its own object and turns impression reports into analytics events. Init needs the
 * network pointer set and Awake already run, because it reaches the banner through Instance.
 * Without a network Init leaves at once, so the component pointers stay null and ShowInterstitial
 * returns false.
 */
#include "ads/ads.hpp"

#include <vector>

#include "ads/banner_ad.hpp"
#include "ads/interstitial_ad.hpp"
#include "ads/rewarded_video_ad.hpp"
#include "analytics/analytics_events.hpp"
#include "analytics/analytics_wrapper.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "platform/ad_network.hpp"

namespace vistaloom {

Ads* Ads::Instance = nullptr;

void Ads::Awake() {
    Instance = this;
    World::AddStaticReset(&Instance, [] { Instance = nullptr; });
}

void Ads::OnDestroy() {
    subscriptions.Clear();
    // A newer Ads may have taken over Instance in its own Awake; destroying the older one must
    // leave that pointer alone.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void Ads::Init() {
    if (network == nullptr) {
        return;
    }
    // Subscribed before the network starts, so an impression reported as early as its Init is
    // still caught. The listener captures this, which is why OnDestroy has to remove it.
    subscriptions.Add(network->OnImpressionSuccess, [this](const AdImpression* impression) {
        ImpressionSuccessEvent(impression);
    });
    network->SetClientSideCallbacks(true);
    SetConsent(true);
    network->SetMetaData("IS_DeviceID_OptOut", "false");
    network->SetMetaData("IS_Child_Directed", "false");
    network->SetMetaData("Pangle_COPPA", "0");
    network->Init(appKey);

    GameObject& object = GetGameObject();
    m_RewardedVideo = &object.AddComponent<vistaloom::RewardedVideoAd>();
    m_Interstitial = &object.AddComponent<vistaloom::InterstitialAd>();
    m_Banner = &object.AddComponent<vistaloom::BannerAd>();
    // InterstitialAd::Start subscribes and loads only when its network is set, so these pointers
    // must be in place before Start runs.
    m_RewardedVideo->network = network;
    m_RewardedVideo->interstitial = m_Interstitial;
    m_Interstitial->network = network;
    m_Banner->network = network;
    m_Banner->backgroundImage = bannerBackground;
    // Without its notifications a loaded banner would never count as shown (its height, which
    // keeps controls clear of it, stays 0) and a failed one would never be asked again.
    m_Banner->Init();

    VerifyIntegration();
    Instance->m_Banner->ShowBanner();
}

void Ads::SetConsent(bool isConsentProvided) {
    if (network != nullptr) {
        network->SetConsent(isConsentProvided);
    }
}

void Ads::VerifyIntegration() {
    if (network != nullptr) {
        network->ValidateIntegration();
    }
}

void Ads::ImpressionSuccessEvent(const AdImpression* impression) {
    AnalyticsClient* client = AnalyticsWrapper::Client();
    if (impression == nullptr || client == nullptr) {
        return;
    }
    // An impression without a revenue figure is still logged, with value 0.
    const double revenue = impression->revenue.value_or(0.0);
    client->LogEvent(AnalyticsEvents::AD_IMPRESSION, {{"ad_platform", AD_PLATFORM},
                                                      {"ad_source", impression->adNetwork},
                                                      {"ad_unit_name", impression->adUnit},
                                                      {"ad_format", impression->instanceName},
                                                      {"currency", CURRENCY},
                                                      {"value", revenue}});
}

void Ads::OnApplicationPause(bool paused) {
    if (network != nullptr) {
        network->SetPaused(paused);
    }
}

bool Ads::ShowInterstitial(const std::string& placement) {
    // Before Init there is no component to ask, which gives false as well.
    return m_Interstitial != nullptr && m_Interstitial->Show(placement);
}

}  // namespace vistaloom
