/*
 * Shows the dialog through SDL with no parent window, turning its zero-on-success result into
 * true.
 */
#include "engine/host/error_box.hpp"

#include <SDL2/SDL.h>

namespace vistaloom {

bool ShowErrorBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

}  // namespace vistaloom
