// Easing curves for tweens. The default for every tween is OutQuad (fast start, gentle stop),
// the usual default of tweening libraries.
#pragma once

namespace vistaloom {

enum class EEase { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };

inline constexpr EEase DEFAULT_EASE = EEase::OutQuad;

// Eased progress for linear progress t in [0, 1]; 0 maps to 0 and 1 to 1.
float Evaluate(EEase ease, float t);

}  // namespace vistaloom
