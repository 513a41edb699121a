/*
 * Turns linear progress into eased progress with one closed formula per curve, clamping the input
 * first so that progress outside 0 to 1 lands on an end.
 */
#include "engine/tween/ease.hpp"

#include <algorithm>

namespace vistaloom {

float Evaluate(EEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case EEase::Linear:
            return t;
        case EEase::InQuad:
            return t * t;
        case EEase::OutQuad:
            return t * (2.0f - t);
        case EEase::InOutQuad:
            // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case EEase::InCubic:
            return t * t * t;
        case EEase::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case EEase::InOutCubic: {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case EEase::OutBack: {
            // The customary overshoot of about 10 %.
            constexpr float S = 1.70158f;
            const float u = t - 1.0f;
            // Starts at 0 (u = -1) and ends at 1 (u = 0), but exceeds 1 on the way, so setters
            // receive values past the target.
            return 1.0f + u * u * ((S + 1.0f) * u + S);
        }
    }
    return t;
}

}  // namespace vistaloom
