// Turns SDL input events into the engine's InputEvents: positions become drawable pixels with
// the origin at the bottom-left (SDL gives window points from the top-left, fingers 0..1), and
// Escape or a phone's back button becomes the back key.
#pragma once

#include <SDL2/SDL_events.h>

#include <glm/vec2.hpp>
#include <optional>

#include "engine/input/input_event.hpp"

namespace vistaloom {

class SdlEventTranslator {
public:
    // The event for the game, or nothing when SDL's event is not input (or a key the game
    // cannot read). `windowSize` is in points, `drawableSize` in pixels.
    static std::optional<InputEvent> Translate(const SDL_Event& event, glm::ivec2 windowSize,
                                               glm::ivec2 drawableSize);
    // The game's key for an SDL key code, EKey::None when it has none.
    static EKey KeyFor(SDL_Keycode code);
};

}  // namespace vistaloom
