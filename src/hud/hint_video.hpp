// What a hint costs: a rewarded video.
#pragma once

#include <functional>

namespace vistaloom {

class HintVideo {
public:
    virtual ~HintVideo() = default;

    // Plays a rewarded video; onDone(rewarded) runs on the main thread when it ends or fails.
    virtual void Show(std::function<void(bool rewarded)> onDone) = 0;
};

}  // namespace vistaloom
