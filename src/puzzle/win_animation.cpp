/*
 * Runs the whole win sequence on a single timeline, first the piece pulse, then the text, then the
 * buttons, each placed at a time offset from the one before. AnimateWin can be called again while
 * it runs: the rest positions kept from the last call stop the pieces from drifting.
 */
#include "puzzle/win_animation.hpp"

#include "engine/core/log.hpp"
#include "engine/random/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/reduced_motion.hpp"
#include "engine/tween/sequence.hpp"

namespace vistaloom {

void WinAnimation::AnimateWin(const std::vector<Transform*>& parts) {
    // Has to be read before the kill below ends the old sequence.
    const bool pulseRunning = runtime.pulse && runtime.pulse->IsActive();
    Sequence::KillTweensOf(this);
    runtime.pulse = Sequence::Create(this);

    if (possibleWinTexts.empty()) {
        LogWarning("win panel has no congratulation texts");
    } else if (winText.setText) {
        const int count = static_cast<int>(possibleWinTexts.size());
        winText.setText(possibleWinTexts[static_cast<size_t>(Random::Range(0, count))]);
    }
    if (winText.transform != nullptr) {
        winText.transform->SetLocalScale(glm::vec3(0.0f));
    }
    for (const ColorHook& button : buttons) {
        if (button) {
            button.SetAlpha(0.0f);
        }
    }
    // Shown only after text and buttons have their starting values, so the panel doesn't flash up
    // in its finished state.
    GetGameObject().SetActive(true);

    std::vector<std::pair<Transform*, glm::vec3>> rest;
    rest.reserve(parts.size());
    for (Transform* part : parts) {
        glm::vec3 local = part->LocalPosition();
        if (pulseRunning) {
            // Mid-pulse, a piece's current position isn't its rest. One resting at x = 10 and
            // caught at 11 would swing out to 13.2 instead of 12 and then settle at 11.
            for (const auto& [piece, position] : runtime.restPositions) {
                if (piece == part) {
                    local = position;
                    break;
                }
            }
        }
        rest.emplace_back(part, local);
    }
    const bool still = ReducedMotion::IsOn();
    float t = 0.0f;
    if (still) {
        // A pulse cut short leaves no piece out of place.
        for (const auto& [piece, position] : rest) {
            piece->SetLocalPosition(position);
        }
    } else if (!rest.empty()) {
        // Scaling the local position moves a piece away from its parent's origin: (2, 1) goes to
        // (2.4, 1.2) and back, while a piece at the origin stays put.
        for (const auto& [piece, position] : rest) {
            runtime.pulse->Insert(
                0.0f, Tween::LocalMove(*piece, position * PULSE_FACTOR, PULSE_HALF_SECONDS));
            runtime.pulse->Insert(PULSE_HALF_SECONDS,
                                  Tween::LocalMove(*piece, position, PULSE_HALF_SECONDS));
        }
        // Text starts after the pulse, at 0.6 seconds; with no pulse t stays 0 and it starts at
        // once.
        t = 2.0f * PULSE_HALF_SECONDS;
        // Exactly back where they were, whatever the interpolation's rounding: a restart
        // scrambles these same pieces again.
        runtime.pulse->InsertCallback(t, [rest] {
            for (const auto& [piece, position] : rest) {
                piece->SetLocalPosition(position);
            }
        });
    }
    runtime.restPositions = std::move(rest);

    // Fading needs colour access; without it the text grows in by scale, even under reduced
    // motion.
    if (still && winText.color) {
        if (winText.transform != nullptr) {
            winText.transform->SetLocalScale(glm::vec3(1.0f));
        }
        winText.color.SetAlpha(0.0f);
        const ColorHook& fade = winText.color;
        runtime.pulse->Insert(t,
                              Tween::Alpha(fade.get, fade.set, 1.0f, TEXT_SECONDS, fade.subject));
    } else if (winText.transform != nullptr) {
        // An earlier fade that was cut short may have left the text partly transparent.
        if (winText.color) {
            winText.color.SetAlpha(1.0f);
        }
        runtime.pulse->Insert(t, Tween::Scale(*winText.transform, glm::vec3(1.0f), TEXT_SECONDS));
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        const ColorHook& button = buttons[i];
        if (!button) {
            continue;
        }
        // The index counts empty hooks too, so they leave a gap in the stagger. After a pulse,
        // buttons 0, 1 and 2 start at 1.0, 1.1 and 1.2 seconds.
        const float at = t + TEXT_SECONDS + BUTTON_STAGGER_SECONDS * static_cast<float>(i);
        runtime.pulse->Insert(
            at, Tween::Alpha(button.get, button.set, 1.0f, BUTTON_FADE_SECONDS, button.subject));
    }
}

}  // namespace vistaloom
