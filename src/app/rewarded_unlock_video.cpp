/*
 * Moves the callback into the facade's rewarded video, or, lacking either, calls it with false
 * inside Show itself.
 */
#include "app/rewarded_unlock_video.hpp"

#include "ads/ads.hpp"
#include "ads/rewarded_video_ad.hpp"

namespace vistaloom {

void RewardedUnlockVideo::Show(std::function<void(bool rewarded)> onDone) {
    RewardedVideoAd* rewarded = ads != nullptr ? ads->RewardedVideo() : nullptr;
    if (rewarded == nullptr) {
        onDone(false);
        return;
    }
    rewarded->Show(std::move(onDone));
}

}  // namespace vistaloom
