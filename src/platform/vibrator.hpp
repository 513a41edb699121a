// The device's vibration motor. A pattern alternates buzz and pause times in milliseconds,
// starting with a buzz; a new pattern replaces one still playing. The game does not learn
// whether the device buzzed.
// Implementations: WebVibrator (the browser's vibration call) and FakeVibrator (tests); the
// desktop has none.
#pragma once

#include <vector>

namespace vistaloom {

class Vibrator {
public:
    virtual ~Vibrator() = default;

    virtual void Vibrate(const std::vector<int>& patternMilliseconds) = 0;
};

}  // namespace vistaloom
