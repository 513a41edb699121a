/*
 * Turns the network's rewarded-video notifications into one yes-or-no answer for whoever asked.
 * Start ties the notifications to the event methods, Show stores the callback and passes the
 * request on, and the rewarded or show-failed handler later calls what was stored. The stored
 * callback is the state these share.
 */
#include "ads/rewarded_video_ad.hpp"

#include "ads/interstitial_ad.hpp"
#include "engine/time/time.hpp"
#include "platform/ad_network.hpp"

namespace vistaloom {

void RewardedVideoAd::Start() {
    if (network == nullptr) {
        return;
    }
    subscriptions.Add(network->OnRewardedVideoAdOpened, [this] { RewardedVideoAdOpenedEvent(); });
    subscriptions.Add(network->OnRewardedVideoAdClosed, [this] { RewardedVideoAdClosedEvent(); });
    subscriptions.Add(network->OnRewardedVideoAvailabilityChanged,
                      [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
    subscriptions.Add(network->OnRewardedVideoAdStarted, [this] { RewardedVideoAdStartedEvent(); });
    subscriptions.Add(network->OnRewardedVideoAdEnded, [this] { RewardedVideoAdEndedEvent(); });
    subscriptions.Add(network->OnRewardedVideoAdRewarded, [this](const std::string& placement) {
        RewardedVideoAdRewardedEvent(placement);
    });
    subscriptions.Add(network->OnRewardedVideoAdShowFailed,
                      [this](const AdError& error) { RewardedVideoAdShowFailedEvent(error); });
}

// The handlers capture this, so they must not outlive the component.
void RewardedVideoAd::OnDestroy() {
    subscriptions.Clear();
}

void RewardedVideoAd::Show(Callback callback, const std::string& placementName) {
    // Stored before the request, so a notification raised during the call below already finds the
    // new callback.
    _callbackOnRewarded = std::move(callback);
    if (network != nullptr) {
        network->ShowRewardedVideo(placementName);
    }
}

bool RewardedVideoAd::IsAvailable() const {
    return network != nullptr && network->IsRewardedVideoAvailable();
}

void RewardedVideoAd::RewardedVideoAdRewardedEvent(const std::string& placement) {
    (void)placement;
    // Done before the callback runs, so code inside it already sees the restarted pause. With a
    // pause of 60 seconds, a payout at 100 holds interstitials back until about 160.
    if (interstitial != nullptr) {
        interstitial->LastTimeAdShowedScs = Time::RealtimeSinceStartup();
    }
    if (_callbackOnRewarded) {
        // A copy: the requester may ask for the next video from inside its answer.
        const Callback callback = _callbackOnRewarded;
        callback(true);
    }
}

void RewardedVideoAd::RewardedVideoAdShowFailedEvent(const AdError& error) {
    (void)error;
    if (_callbackOnRewarded) {
        const Callback callback = _callbackOnRewarded;
        callback(false);
    }
}

}  // namespace vistaloom
