/*
 * Maps one SDL event at a time to at most one InputEvent, holding no state between calls.
 * Translate picks the case by event type, then leans on PointToPixels for mouse positions,
 * ButtonIndex for buttons and KeyFor for keys. Whatever has no counterpart comes back as an empty
 * optional, so the caller can pass events through without sorting them first.
 */
#include "engine/host/sdl_event_translator.hpp"

#include <glm/common.hpp>

namespace vistaloom {
namespace {

// Scales by the drawable-to-window ratio and flips y. With a 540x960 window and a 1080x1920
// drawable, the point (100, 200) becomes (200, 1520), as (960 - 200) * 2 = 1520. A window side of
// 0 counts as 1, so the division is defined.
glm::vec2 PointToPixels(int x, int y, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const glm::vec2 window = glm::max(glm::vec2(windowSize), glm::vec2(1));
    const glm::vec2 scale = glm::vec2(drawableSize) / window;
    return {static_cast<float>(x) * scale.x, (window.y - static_cast<float>(y)) * scale.y};
}

// SDL counts left, middle, right as 1, 2, 3, while the result puts right before middle; -1 marks
// other buttons, which Translate drops.
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

EKey SdlEventTranslator::KeyFor(SDL_Keycode code) {
    // Needs EKey's letters to stay consecutive and in alphabetical order, as SDL's codes are:
    // SDLK_c lies 2 past SDLK_a and gives the key 2 past EKey::A. The digit and function-key
    // ranges below rest on the same rule.
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<EKey>(static_cast<int>(EKey::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<EKey>(static_cast<int>(EKey::Digit0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<EKey>(static_cast<int>(EKey::F1) + (code - SDLK_F1));
    }
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return EKey::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EKey::Return;
        case SDLK_SPACE:
            return EKey::Space;
        case SDLK_BACKSPACE:
            return EKey::Backspace;
        case SDLK_TAB:
            return EKey::Tab;
        case SDLK_LEFT:
            return EKey::Left;
        case SDLK_RIGHT:
            return EKey::Right;
        case SDLK_UP:
            return EKey::Up;
        case SDLK_DOWN:
            return EKey::Down;
        default:
            return EKey::None;
    }
}

std::optional<InputEvent> SdlEventTranslator::Translate(const SDL_Event& event,
                                                        glm::ivec2 windowSize,
                                                        glm::ivec2 drawableSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonIndex(event.button.button);
            if (button < 0) {
                return std::nullopt;
            }
            const glm::vec2 at =
                PointToPixels(event.button.x, event.button.y, windowSize, drawableSize);
            return event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(button, at)
                                                     : InputEvent::MouseUp(button, at);
        }
        case SDL_MOUSEMOTION:
            return InputEvent::MouseMove(
                PointToPixels(event.motion.x, event.motion.y, windowSize, drawableSize));
        case SDL_MOUSEWHEEL: {
            // Some systems report the wheel turned the other way round ("natural" scrolling).
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return InputEvent::MouseWheel(
                glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) *
                sign);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window, so they scale straight to the
            // drawable: y 0.25 on 1920 pixels gives 0.75 * 1920 = 1440 from the bottom.
            const glm::vec2 at(event.tfinger.x * static_cast<float>(drawableSize.x),
                               (1.0f - event.tfinger.y) * static_cast<float>(drawableSize.y));
            const int finger = static_cast<int>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                return InputEvent::FingerDown(finger, at);
            }
            return event.type == SDL_FINGERUP ? InputEvent::FingerUp(finger, at)
                                              : InputEvent::FingerMove(finger, at);
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL send repeated key-downs; dropping them leaves one KeyDown
            // per press.
            if (event.key.repeat != 0) {
                return std::nullopt;
            }
            const EKey key = KeyFor(event.key.keysym.sym);
            if (key == EKey::None) {
                return std::nullopt;
            }
            return event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace vistaloom
