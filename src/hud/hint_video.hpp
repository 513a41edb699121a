// What a hint costs: a rewarded video, and the short messages shown when none could be played.
#pragma once

#include <functional>
#include <string>

namespace vistaloom {

class HintVideo {
public:
    virtual ~HintVideo() = default;

    // Plays a rewarded video; onDone(rewarded) runs on the main thread when it ends or fails.
    virtual void Show(std::function<void(bool rewarded)> onDone) = 0;
    // True when the device can reach the internet (picks the failure message).
    virtual bool IsInternetAvailable() const = 0;
    // Shows a short message to the player.
    virtual void Toast(const std::string& message) = 0;
};

}  // namespace vistaloom
