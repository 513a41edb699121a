// The browser platform host: owns the page's WebGL 2 context on the canvas and the GPU renderer,
// and is called back once per frame by the browser (requestAnimationFrame). Its step is the
// desktop host's: hand the queued touch, mouse and key events to the world's input, run one world
// frame (which draws through the draw hook); the browser shows what was drawn. The canvas's drawing
// buffer follows its CSS size times the device pixel ratio, read again on every resize and
// rotation. A hidden page raises the pause; a lost GL context reloads the page once it is back,
// as every texture went with it and the saved progress is already on disk.
#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/web/web_input.hpp"
#include "engine/input/input_event.hpp"
#include "engine/render/gles_renderer.hpp"

namespace vistaloom {

class World;

class WebHost {
public:
    // Longest real frame time handed to the world, seconds (a tab coming back from the
    // background).
    static constexpr float MAX_FRAME_SECONDS = 0.1f;

    // Opens WebGL 2 on the canvas `selector` (e.g. "#canvas"); throws std::runtime_error when the
    // browser has none.
    WebHost(std::string selector, glm::vec4 clearColor);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // The renderer drawing each frame.
    GlesRenderer& GetRenderer() { return *renderer; }

    // One frame of `world`: its queued input, the frame itself, drawn.
    void Step(World& world);
    // Hands the browser's frame callback to this host: each callback runs the frame of
    // `worldForFrame()`. Returns at once; the page then drives the game.
    void Run(std::function<World&()> worldForFrame);
    // Tells Screen the drawing-buffer size and density and sizes the renderer's surface.
    void SyncSize();
    // How each frame is drawn: SceneDrawer::Draw unless set.
    void SetDrawFunction(std::function<void(World&, Renderer&)> draw) {
        drawFrame = std::move(draw);
    }
    // Called with true when the page is hidden, false when it is shown again.
    std::function<void(bool paused)> onPauseChanged;

    // For the page's event callbacks.
    void Queue(const InputEvent& event) { pending.push_back(event); }
    const WebCanvasSize& Canvas() const { return canvas; }
    void NoteResize() { resized = true; }
    void SetPaused(bool nowPaused);
    // The browser's back, as the back key.
    void PressBack();
    void RunOneFrame();

private:
    void ListenToPage();
    // Reads the canvas's CSS size and sizes its drawing buffer; true when it changed.
    bool ReadCanvasSize();

    std::string selector;
    int context = 0;
    WebCanvasSize canvas;
    std::unique_ptr<GlesRenderer> renderer;
    std::function<void(World&, Renderer&)> drawFrame;
    std::function<World&()> worldForFrame;
    std::vector<InputEvent> pending;
    double lastFrameMs = 0.0;
    bool resized = false;
    bool backReleasePending = false;
    bool paused = false;
    bool presentedOnce = false;
};

}  // namespace vistaloom
