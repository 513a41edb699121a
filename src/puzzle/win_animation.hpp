// The win panel's animation: the pieces pulse outwards and back, a randomly chosen
// congratulation text grows in and the panel's buttons fade in one after the other. It sits on
// the HUD's win panel object, which it shows; the HUD plugs in its text and button images. Under
// reduced motion the pieces stay still and the text fades in at its full size instead.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.hpp"
#include "puzzle/color_hook.hpp"
#include "puzzle/text_hook.hpp"

namespace vistaloom {

class Sequence;
class Transform;

class WinAnimation : public Cloneable<WinAnimation> {
public:
    // Seconds of each half of the piece pulse (out, then back).
    static constexpr float PULSE_HALF_SECONDS = 0.3f;
    // How far the pieces move out, as a factor of their local position.
    static constexpr float PULSE_FACTOR = 1.2f;
    // Seconds the text takes to grow in.
    static constexpr float TEXT_SECONDS = 0.4f;
    // Seconds between the fade-ins of two buttons.
    static constexpr float BUTTON_STAGGER_SECONDS = 0.1f;
    // Seconds one button takes to fade in.
    static constexpr float BUTTON_FADE_SECONDS = 0.8f;

    // Congratulation texts; one is chosen at random per win.
    std::vector<std::string> possibleWinTexts;
    // The text widget showing the chosen text.
    TextHook winText;
    // The images of the panel's buttons, faded in in this order.
    std::vector<ColorHook> buttons;

    // Pulse of `parts` (piece transforms, in order), then text and buttons; restarts a running one.
    void AnimateWin(const std::vector<Transform*>& parts);

private:
    struct Runtime {
        // Rest positions of the pieces of the running pulse, so a restarted pulse starts from
        // where the pieces belong rather than from mid-pulse.
        std::vector<std::pair<Transform*, glm::vec3>> restPositions;
        std::shared_ptr<Sequence> pulse;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
