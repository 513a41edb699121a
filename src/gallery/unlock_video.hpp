// What an advert picture or an advert theme costs in the gallery: one rewarded video.
#pragma once

#include <functional>

namespace vistaloom {

class UnlockVideo {
public:
    virtual ~UnlockVideo() = default;

    // Plays a rewarded video; onDone(rewarded) runs on the main thread when it pays or fails.
    virtual void Show(std::function<void(bool rewarded)> onDone) = 0;
};

}  // namespace vistaloom
