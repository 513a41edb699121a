/*
 * Loops a coroutine that drives the text's alpha, started on each enabling and stopped by
 * OnWinHide. The hidden wait uses real time, while the fades add up Time::DeltaTime.
 */
#include "hud/help_text.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/graphic.hpp"

namespace vistaloom {

void HelpText::Awake() {
    text = GetGameObject().GetComponent<Graphic>();
    SetAlpha(0.0f);
}

void HelpText::OnEnable() {
    StartCoroutine(ShowText());
}

Coroutine HelpText::ShowText() {
    co_await WaitForNextFrame{};
    for (;;) {
        co_await WaitForSecondsRealtime{HIDDEN_SECONDS};
        float t = 0.0f;
        while (t < 1.0f) {
            t += Time::DeltaTime();
            // The last step can overshoot, for example 0.99 + 0.02 = 1.01; the clamp ends the fade
            // at exactly 1.
            SetAlpha(std::clamp(t, 0.0f, 1.0f));
            co_await WaitForNextFrame{};
        }
        co_await WaitForSeconds{SHOWN_SECONDS};
        t = 0.0f;
        while (t < 1.0f) {
            t += Time::DeltaTime();
            SetAlpha(1.0f - std::clamp(t, 0.0f, 1.0f));
            co_await WaitForNextFrame{};
        }
        co_await WaitForNextFrame{};
    }
}

void HelpText::OnWinHide() {
    // Stopped first, since a fade still running would write its own alpha over the zero.
    StopAllCoroutines();
    SetAlpha(0.0f);
}

void HelpText::SetAlpha(float alpha) {
    if (text != nullptr) {
        text->SetAlpha(alpha);
    }
}

}  // namespace vistaloom
