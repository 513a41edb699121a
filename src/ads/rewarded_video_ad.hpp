// Rewarded videos on request: Show keeps the requester's callback and asks the network for a
// video; the callback hears true when the reward is earned and false when the video could not be
// shown. A video closed before it paid sends no answer. The callback is kept until the next Show
// replaces it, so every rewarded or show-failed notification calls it again. A payout also
// restarts the pause between interstitials. Any feature may ask (the hint, a picture, a theme);
// the placement names which, for the network's reports.
//
// Added by the Ads facade, which sets the network and the interstitial; it subscribes the
// network's seven rewarded-video notifications when first activated (the frame after). Loading
// videos is the network's own business.
#pragma once

#include <functional>
#include <string>

#include "ads/ad_subscriptions.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class AdNetwork;
class InterstitialAd;
struct AdError;

class RewardedVideoAd : public Component {
public:
    using Callback = std::function<void(bool rewarded)>;

    // The network that shows the videos, and the interstitial whose pause a payout restarts
    // (set by the facade).
    AdNetwork* network = nullptr;
    InterstitialAd* interstitial = nullptr;

    // Stores `callback` (replacing any earlier one) and asks for a video at `placementName`
    // (empty: the network's default); availability is not tested first.
    void Show(Callback callback, const std::string& placementName = "");
    // The network has a video ready.
    bool IsAvailable() const;

    void RewardedVideoAdOpenedEvent() {}
    void RewardedVideoAdClosedEvent() {}
    void RewardedVideoAvailabilityChangedEvent(bool available) { (void)available; }
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdEndedEvent() {}
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdShowFailedEvent(const AdError& error);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Callback _callbackOnRewarded;
    AdSubscriptions subscriptions;
};

}  // namespace vistaloom
