/*
 * Hands a web address to the system through SDL, logging the attempt and a refusal.
 */
#include "platform/sdl_browser.hpp"

#include <SDL2/SDL.h>

#include "engine/core/log.hpp"

namespace vistaloom {

void SdlBrowser::OpenUrl(const std::string& address) {
    Log("Opening ", address, " in the browser");
    if (SDL_OpenURL(address.c_str()) != 0) {
        LogWarning("The browser did not open ", address, ": ", SDL_GetError());
    }
}

}  // namespace vistaloom
