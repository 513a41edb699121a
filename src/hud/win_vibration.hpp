// Buzzes the device once on a win while the player keeps vibration on (the settings screen's
// switch): one of the Game controller's win listeners, after the win sound. Without a vibrator
// it does nothing.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"

namespace vistaloom {

class Vibrator;

class WinVibration : public Cloneable<WinVibration> {
public:
    // A short buzz, a pause, a longer buzz: milliseconds.
    static inline const std::vector<int> PATTERN{40, 60, 90};

    // The device's motor (the platform's; null: none).
    Vibrator* vibrator = nullptr;

    // Plays PATTERN when there is a vibrator and the player's setting is on.
    void OnWin() const;
};

}  // namespace vistaloom
