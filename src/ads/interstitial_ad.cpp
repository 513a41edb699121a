/*
 * Gates interstitials by elapsed time and tries to keep one loaded ahead of need. Start, a
 * confirmed show, a failed show and a Show call that finds nothing ready all go through Load,
 * which asks the network only when none is ready. A failed load triggers no retry, so the next
 * request waits for one of those calls.
 */
#include "ads/interstitial_ad.hpp"

#include "content/remote_config.hpp"
#include "engine/time/time.hpp"
#include "platform/ad_network.hpp"

namespace vistaloom {

void InterstitialAd::Start() {
    // Without a network nothing is subscribed, Load does nothing and Show returns false.
    if (network != nullptr) {
        subscriptions.Add(network->OnInterstitialAdReady, [this] { InterstitialAdReadyEvent(); });
        subscriptions.Add(network->OnInterstitialAdLoadFailed,
                          [this](const AdError& error) { InterstitialAdLoadFailedEvent(error); });
        subscriptions.Add(network->OnInterstitialAdShowSucceeded,
                          [this] { InterstitialAdShowSucceededEvent(); });
        subscriptions.Add(network->OnInterstitialAdShowFailed,
                          [this](const AdError& error) { InterstitialAdShowFailedEvent(error); });
        subscriptions.Add(network->OnInterstitialAdClicked,
                          [this] { InterstitialAdClickedEvent(); });
        subscriptions.Add(network->OnInterstitialAdOpened, [this] { InterstitialAdOpenedEvent(); });
        subscriptions.Add(network->OnInterstitialAdClosed, [this] { InterstitialAdClosedEvent(); });
    }
    LastTimeAdShowedScs = Time::RealtimeSinceStartup();
    Load();
}

void InterstitialAd::OnDestroy() {
    // The listeners capture this component, so they must not outlive it.
    subscriptions.Clear();
}

bool InterstitialAd::Show(const std::string& position) {
    (void)position;
    if (!IsTimeReady()) {
        return false;
    }
    if (IsReady()) {
        // IsReady has already ruled out a null network.
        network->ShowInterstitial();
        return true;
    }
    Load();
    return false;
}

bool InterstitialAd::IsTimeReady() const {
    // The bound is inclusive: with a stamp of 100 and a 60-second pause, 159 refuses and 160
    // passes.
    return Time::RealtimeSinceStartup() >=
           LastTimeAdShowedScs + static_cast<float>(RemoteConfig::remoteConfig.secondsBetweenAds);
}

bool InterstitialAd::IsReady() const {
    return network != nullptr && network->IsInterstitialReady();
}

void InterstitialAd::Load() {
    if (network != nullptr && !network->IsInterstitialReady()) {
        network->LoadInterstitial();
    }
}

void InterstitialAd::InterstitialAdLoadFailedEvent(const AdError& error) {
    (void)error;
}

void InterstitialAd::InterstitialAdShowSucceededEvent() {
    LastTimeAdShowedScs = Time::RealtimeSinceStartup();
    Load();
}

void InterstitialAd::InterstitialAdShowFailedEvent(const AdError& error) {
    (void)error;
    // The stamp stays unchanged, so a failed show starts no new pause.
    Load();
}

}  // namespace vistaloom
