// Buzzes the phone through the browser's vibration call (navigator.vibrate). Browsers without
// it (Safari, most desktops) have no vibrator: ask IsAvailable before offering one.
#pragma once

#include "platform/vibrator.hpp"

namespace vistaloom {

class WebVibrator : public Vibrator {
public:
    // True when the page's browser has the vibration call.
    static bool IsAvailable();

    void Vibrate(const std::vector<int>& patternMilliseconds) override;
};

}  // namespace vistaloom
