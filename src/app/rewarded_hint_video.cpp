/*
 * Forwards the request to the facade's rewarded video; without a facade or video, onDone gets
 * false before Show returns.
 */
#include "app/rewarded_hint_video.hpp"

#include "ads/ads.hpp"
#include "ads/rewarded_video_ad.hpp"

namespace vistaloom {

void RewardedHintVideo::Show(std::function<void(bool rewarded)> onDone) {
    RewardedVideoAd* video = ads != nullptr ? ads->RewardedVideo() : nullptr;
    if (video == nullptr) {
        onDone(false);
        return;
    }
    video->Show(std::move(onDone));
}

}  // namespace vistaloom
