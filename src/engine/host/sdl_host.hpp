// The desktop platform host: owns the window and the GPU renderer and runs the loop the way a
// phone or browser would call in: pump events into the world's input, run one world frame
// (which draws through the draw hook), show it, and pace to the target frame rate. A window
// close or RequestQuit ends the loop. Headless runs use a fixed 1/60 s frame time and never wait.
#pragma once

#include <functional>
#include <memory>

#include "engine/host/gl_window.hpp"
#include "engine/render/gles_renderer.hpp"

namespace vistaloom {

class World;

class SdlHost {
public:
    // Longest real frame time handed to the world, seconds (after a stall or a debugger stop).
    static constexpr float MAX_FRAME_SECONDS = 0.1f;
    static constexpr float HEADLESS_FRAME_SECONDS = 1.0f / 60.0f;

    // Opens the window (or the offscreen surface) and the renderer; throws HostError.
    explicit SdlHost(const WindowOptions& options);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // The window and its GL context.
    GlWindow& Window() { return *window; }
    // The renderer drawing each frame.
    GlesRenderer& GetRenderer() { return *renderer; }

    // Runs frames of `world` until a quit request or, when `maxFrames` > 0, that many frames.
    // Returns the number of frames run.
    long Run(World& world, long maxFrames = 0);
    // How each frame is drawn: SceneDrawer::Draw unless set. The app submits its UI canvases
    // first, so their quads land in the same frame.
    void SetDrawFunction(std::function<void(World&, Renderer&)> draw) {
        drawFrame = std::move(draw);
    }
    // Ends the loop after the current frame.
    void RequestQuit() { quitRequested = true; }
    // Called with true when the window is minimised or hidden, false when it comes back.
    std::function<void(bool paused)> onPauseChanged;

private:
    // Feeds pending SDL events to the world; handles quit, resize and pause.
    void PumpEvents(World& world);
    // Sets the screen size and the renderer's surface from the drawable.
    void SyncSize();

    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlesRenderer> renderer;
    std::function<void(World&, Renderer&)> drawFrame;
    bool quitRequested = false;
    bool paused = false;
};

}  // namespace vistaloom
