// An SDL2 window with an OpenGL ES 3.0 context: resizable, HiDPI-aware (the drawable may hold
// more pixels than the window's logical size), portrait phone-shaped by default. Headless mode
// uses SDL's offscreen video driver, which with Mesa still gives a real GLES context, and the
// dummy audio driver.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace vistaloom {

// SDL or GL could not be set up; the message holds SDL's reason.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    glm::ivec2 size{540, 960};  // logical size, clamped to the display
    bool headless = false;
    bool vsync = true;
    std::string title = "Vistaloom";
    // What the window shows until the first frame is drawn (straight alpha, alpha ignored).
    glm::vec4 clearColor{0, 0, 0, 1};
};

class GlWindow {
public:
    // Opens the window and makes its context current; it is shown already cleared to the
    // options' colour, never black while the first frame is built. Throws HostError.
    explicit GlWindow(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Logical size in screen points (what input coordinates use).
    glm::ivec2 WindowSize() const;
    // Size of the drawing surface in pixels.
    glm::ivec2 DrawableSize() const;
    // True when drawing offscreen with no visible window.
    bool Headless() const { return headless; }
    // Shows the frame drawn to the default framebuffer.
    void Swap();
    // The SDL window.
    SDL_Window* Handle() const { return window; }

private:
    void ShowCleared(const glm::vec4& color);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool headless;
};

}  // namespace vistaloom
