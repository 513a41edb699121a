// Test double of the vibration motor: keeps every pattern it was asked to play, in order.
#pragma once

#include <vector>

#include "platform/vibrator.hpp"

namespace vistaloom {

class FakeVibrator : public Vibrator {
public:
    void Vibrate(const std::vector<int>& patternMilliseconds) override {
        played.push_back(patternMilliseconds);
    }

    // Every pattern asked for so far, oldest first.
    std::vector<std::vector<int>> played;
};

}  // namespace vistaloom
