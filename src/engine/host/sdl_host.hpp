// The desktop platform host: owns the window and the GPU renderer. Its unit of work is one frame
// step, the call a phone or browser makes once per frame: pump events into the world's input, run
// one world frame (which draws through the draw hook) and show it. Run merely repeats the step
// and paces to the target frame rate. A window close or RequestQuit ends the run. Headless runs
// use a fixed 1/60 s frame time and never wait.
#pragma once

#include <cstdint>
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

    // Opens the window (or the offscreen surface), shown cleared to the options' colour, and the
    // renderer; throws HostError.
    explicit SdlHost(const WindowOptions& options);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // The window and its GL context.
    GlWindow& Window() { return *window; }
    // The renderer drawing each frame.
    GlesRenderer& GetRenderer() { return *renderer; }

    // One frame of `world`: pumps pending events into its input, runs the frame and shows it.
    // Returns false, running nothing, when a quit was asked for (before or while pumping).
    bool Step(World& world);
    // Repeats Step until a quit request or, when `maxFrames` > 0, that many frames, sleeping out
    // what is left of each frame's budget. `worldForFrame` names the world of each next frame,
    // so a scene can be replaced between two frames. Returns the number of frames run.
    long Run(const std::function<World&()>& worldForFrame, long maxFrames = 0);
    // Run with one world throughout.
    long Run(World& world, long maxFrames = 0);
    // Tells Screen the drawable size and the display density and sizes the renderer's surface;
    // done at every resize, and again for a scene built after a world's end reset Screen.
    void SyncSize();
    // How each frame is drawn: SceneDrawer::Draw unless set. The app submits its UI canvases
    // first, so their quads land in the same frame.
    void SetDrawFunction(std::function<void(World&, Renderer&)> draw) {
        drawFrame = std::move(draw);
    }
    // Ends the run after the current frame; the next Step runs nothing.
    void RequestQuit() { quitRequested = true; }
    // Called with true when the window is minimised or hidden, false when it comes back.
    std::function<void(bool paused)> onPauseChanged;

private:
    // Feeds pending SDL events to the world; handles quit, resize and pause.
    void PumpEvents(World& world);
    // Real seconds since the last step began (fixed when headless), capped at MAX_FRAME_SECONDS.
    float FrameSeconds(const World& world, std::uint64_t frameStart);
    // Sleeps out the rest of the frame when vsync is off or does not hold the rate (as under a
    // virtual display).
    void Pace(const World& world, std::uint64_t frameStart) const;

    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlesRenderer> renderer;
    std::function<void(World&, Renderer&)> drawFrame;
    bool quitRequested = false;
    bool paused = false;
    bool presentedScene = false;
    std::uint64_t lastFrameStart = 0;  // 0: no step yet
    double longestFrameMs = 0;         // real time of the longest step after the first, for the log
};

}  // namespace vistaloom
