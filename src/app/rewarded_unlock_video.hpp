// What the gallery's advert pictures and advert themes cost: a rewarded video of the ads facade,
// at the default placement. Without the facade's video (ads not started) the answer is "not
// rewarded".
#pragma once

#include "engine/scene/component.hpp"
#include "gallery/unlock_video.hpp"

namespace vistaloom {

class Ads;

class RewardedUnlockVideo : public Component, public UnlockVideo {
public:
    // The facade whose rewarded video pays (set in the scene).
    Ads* ads = nullptr;

    void Show(std::function<void(bool rewarded)> onDone) override;
};

}  // namespace vistaloom
