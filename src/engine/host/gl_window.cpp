#include "engine/host/gl_window.hpp"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace vistaloom {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw HostError(what + ": " + SDL_GetError());
}

#if defined(__linux__)
int PinIfGlDriver(dl_phdr_info* info, std::size_t, void*) {
    const char* name = info->dlpi_name;
    if (name != nullptr &&
        (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "mesa") != nullptr ||
         std::strstr(name, "glapi") != nullptr)) {
        // NOLOAD only takes a reference to what is already loaded; NODELETE keeps it.
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}
#endif

// Mesa frees its driver's state only when the driver is unloaded with the last context, so every
// new window paid the driver start-up again and leak checkers blamed the unloaded code. Loaded
// once, it stays for the life of the process.
void KeepGlDriverLoaded() {
#if defined(__linux__)
    dl_iterate_phdr(PinIfGlDriver, nullptr);
#endif
}

}  // namespace

GlWindow::GlWindow(const WindowOptions& options) : headless(options.headless) {
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail(std::string("cannot start SDL video") + (headless ? " (offscreen driver)" : ""));
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    glm::ivec2 size = glm::max(options.size, glm::ivec2(1));
    SDL_Rect usable;
    if (!headless && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Keep the phone's aspect when the display is smaller than the asked size.
        const float scale = std::min(
            {1.0f, static_cast<float>(usable.w) / size.x, static_cast<float>(usable.h) / size.y});
        size = glm::max(glm::ivec2(glm::vec2(size) * scale), glm::ivec2(1));
    }
    // Opened hidden and shown once cleared (see ShowCleared).
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              size.x, size.y, flags);
    if (window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Fail("cannot open a window");
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw HostError("cannot create an OpenGL ES 3.0 context: " + reason);
    }
    SDL_GL_MakeCurrent(window, context);
    KeepGlDriverLoaded();
    if (!headless && options.vsync) {
        // Where the driver refuses, the host's pacing still holds the frame rate.
        SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    ShowCleared(options.clearColor);
}

void GlWindow::ShowCleared(const glm::vec4& color) {
    // Both buffers get the colour, so whichever the first presentation shows, and whatever the
    // compositor shows when the window appears, is never the black of a fresh surface.
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Swap();
    if (!headless) {
        SDL_ShowWindow(window);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    Swap();
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (headless) {
        // The drivers were chosen for this window only: later windows and sound outputs of the
        // process pick their own again.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
}

glm::ivec2 GlWindow::WindowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

glm::ivec2 GlWindow::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window);
}

}  // namespace vistaloom
