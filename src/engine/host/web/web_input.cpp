/*
 * Converts browser pointer positions, key names and canvas sizes into the engine's own terms. The
 * three functions keep no state, so the result depends on the arguments alone.
 */
#include "engine/host/web/web_input.hpp"

#include <cmath>
#include <glm/common.hpp>

namespace vistaloom {

glm::vec2 CanvasToPixels(glm::vec2 css, const WebCanvasSize& canvas) {
    // A canvas collapsed to zero size would divide by zero below, so each side counts as at least
    // 1.
    const glm::vec2 size = glm::max(canvas.css, glm::vec2(1.0f));
    const glm::vec2 scale = glm::vec2(canvas.pixels) / size;
    // On a 400x300 canvas with an 800x600 buffer, (100, 50) becomes (200, 500).
    return {css.x * scale.x, (size.y - css.y) * scale.y};
}

EKey KeyForWebKey(const std::string& key) {
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') {
            // Relies on EKey listing its letters consecutively: 'c' is A + 2, and so is 'C'.
            return static_cast<EKey>(static_cast<int>(EKey::A) + (c - 'a'));
        }
        if (c >= 'A' && c <= 'Z') {
            return static_cast<EKey>(static_cast<int>(EKey::A) + (c - 'A'));
        }
        if (c >= '0' && c <= '9') {
            return static_cast<EKey>(static_cast<int>(EKey::Digit0) + (c - '0'));
        }
        if (c == ' ') {
            return EKey::Space;
        }
    }
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") {
        return EKey::Escape;
    }
    if (key == "Enter") {
        return EKey::Return;
    }
    if (key == "Backspace") {
        return EKey::Backspace;
    }
    if (key == "Tab") {
        return EKey::Tab;
    }
    if (key == "ArrowLeft") {
        return EKey::Left;
    }
    if (key == "ArrowRight") {
        return EKey::Right;
    }
    if (key == "ArrowUp") {
        return EKey::Up;
    }
    if (key == "ArrowDown") {
        return EKey::Down;
    }
    return EKey::None;
}

glm::ivec2 DrawingBufferSize(glm::vec2 css, double devicePixelRatio) {
    // A zero, negative or NaN ratio falls back to 1.
    const double ratio = devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
    // Rounds to nearest: 333 at ratio 1.5 gives 500.
    return glm::max(glm::ivec2(static_cast<int>(std::lround(css.x * ratio)),
                               static_cast<int>(std::lround(css.y * ratio))),
                    glm::ivec2(1));
}

}  // namespace vistaloom
