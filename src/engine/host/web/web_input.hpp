// Turns the browser's pointer positions into the runtime's: the page gives CSS pixels from the
// canvas's top-left corner, the runtime wants drawing-buffer pixels from its bottom-left.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "engine/input/key.hpp"

namespace vistaloom {

struct WebCanvasSize {
    glm::vec2 css{1.0f};      // the canvas's size on the page, CSS pixels
    glm::ivec2 pixels{1, 1};  // its drawing buffer
};

// A position in CSS pixels from the canvas's top-left, in drawing-buffer pixels from the
// bottom-left.
glm::vec2 CanvasToPixels(glm::vec2 css, const WebCanvasSize& canvas);

// The runtime's key for a KeyboardEvent.key value; None for the keys the game ignores.
EKey KeyForWebKey(const std::string& key);

// The drawing-buffer size for a canvas of `css` CSS pixels on a screen of `devicePixelRatio`.
glm::ivec2 DrawingBufferSize(glm::vec2 css, double devicePixelRatio);

}  // namespace vistaloom
