/*
 * Wires the page's DOM and WebGL callbacks to a WebHost and runs the game one browser frame at a
 * time. Event callbacks receive the host through their userData pointer and mostly just queue
 * events or set flags; Step later takes up the queue and the resize flag. A pause change is the
 * exception and is reported from the callback itself. The constructor must succeed before Run is
 * called, and Run only registers RunFrame, so the host has to outlive the call and stay at the
 * same address. An exception in a frame stops the loop and shows its message on the page.
 */
#include "engine/host/web/web_host.hpp"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/scene_drawer.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

// Phone browsers make a CSS pixel the system's density-independent pixel: 160 of them to the
// inch, as the runtime's density counts.
constexpr float CSS_DPI = 160.0f;

// userData is the `this` that ListenToPage and Run registered, so the cast is right only for
// callbacks registered there.
WebHost& HostOf(void* userData) {
    return *static_cast<WebHost*>(userData);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    WebHost& host = HostOf(userData);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The browser lists the resting touches along with the one that caused the event. With one
        // finger held still and a second put down, only the second passes this test and queues a
        // FingerDown.
        if (!touch.isChanged) {
            continue;
        }
        const glm::vec2 at = CanvasToPixels(
            {static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)}, host.Canvas());
        const int finger = static_cast<int>(touch.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            host.Queue(InputEvent::FingerDown(finger, at));
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            host.Queue(InputEvent::FingerMove(finger, at));
        } else {
            // Touch end and touch cancel both land here, so a touch the system takes away still
            // ends for the game instead of staying down.
            host.Queue(InputEvent::FingerUp(finger, at));
        }
    }
    // Handled: the page neither scrolls nor zooms, nor makes mouse events of the touch. A
    // cancel cannot be cancelled; asking to is an error in the browser's console.
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    WebHost& host = HostOf(userData);
    const glm::vec2 at = CanvasToPixels(
        {static_cast<float>(event->targetX), static_cast<float>(event->targetY)}, host.Canvas());
    // The browser counts 0 left, 1 middle, 2 right, while InputEvent wants 0 left, 1 right, 2
    // middle. So 2 becomes 1, and 1 becomes 2 along with any higher button.
    const int button = event->button == 0 ? 0 : event->button == 2 ? 1 : 2;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        host.Queue(InputEvent::MouseDown(button, at));
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        host.Queue(InputEvent::MouseUp(button, at));
    } else {
        host.Queue(InputEvent::MouseMove(at));
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
    const EKey key = KeyForWebKey(event->key);
    // Auto-repeat is dropped because the runtime tracks held keys itself. Returning EM_FALSE
    // leaves the browser's default action in place for keys the game does not take.
    if (key == EKey::None || event->repeat) {
        return EM_FALSE;
    }
    HostOf(userData).Queue(type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::KeyDown(key)
                                                            : InputEvent::KeyUp(key));
    return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* userData) {
    HostOf(userData).NoteResize();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    HostOf(userData).SetPaused(event->hidden != 0);
    return EM_FALSE;
}

// clang-format off
EM_JS(void, ShowContextLost, (), {
    if (Module.showNotice) Module.showNotice("The game's picture was lost for a moment. It comes back by itself.");
});
// clang-format on

EM_BOOL OnContextLost(int, const void*, void*) {
    LogWarning("web: the WebGL context was lost; the page reloads when it comes back");
    ShowContextLost();
    // EM_TRUE prevents the default action, which WebGL requires before the browser will restore
    // the context; without it OnContextRestored would never run.
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    emscripten_run_script("location.reload()");
    return EM_TRUE;
}

// The phone's back button or gesture goes back in the page's history: the game keeps one entry
// of its own there, and going back from it is the game's back key (which asks before quitting).
// clang-format off
EM_JS(void, ListenForHistoryBack, (void* host), {
    history.pushState({ vistaloom: true }, "");
    window.addEventListener("popstate", function() {
        // Going back has already used up the game's history entry, so the pushState after this
        // call puts a new one in place for the next back. The host pointer passes through
        // JavaScript unchanged.
        Module._vistaloom_history_back(host);
        history.pushState({ vistaloom: true }, "");
    });
});
// clang-format on

// clang-format off
EM_JS(void, ShowStopped, (const char* reason), {
    if (Module.showFailure) Module.showFailure("Vistaloom stopped: " + UTF8ToString(reason));
});
// clang-format on

void RunFrame(void* userData) {
    WebHost& host = HostOf(userData);
    host.RunOneFrame();
}

}  // namespace

WebHost::WebHost(std::string canvasSelector, glm::vec4 clearColor)
    : selector(std::move(canvasSelector)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // Kept, so a frame can be read back (screenshots, the won-frame check).
    attributes.preserveDrawingBuffer = EM_TRUE;
    context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    // A handle is positive and an error code is zero or negative. Throwing here comes before any
    // GL call and before any callback holds `this`.
    if (context <= 0) {
        throw std::runtime_error("this browser has no WebGL 2 (error " + std::to_string(context) +
                                 ")");
    }
    emscripten_webgl_make_context_current(context);
    // The size must be known before the renderer is built, since its surface is created from
    // canvas.pixels.
    ReadCanvasSize();
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer = std::make_unique<GlesRenderer>(canvas.pixels, true);
    SyncSize();
    // Listeners are registered last, so if an earlier step throws, no callback is left pointing at
    // a host that was never finished.
    ListenToPage();
    Log("canvas ", canvas.css.x, "x", canvas.css.y, " CSS pixels, ", canvas.pixels.x, "x",
        canvas.pixels.y, " pixels, ", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

// The loop is cancelled first because RunFrame holds `this`. The renderer is then released by hand
// while its context still exists; left to the member destructors, it would go after the context.
WebHost::~WebHost() {
    emscripten_cancel_main_loop();
    renderer.reset();
    emscripten_webgl_destroy_context(context);
}

void WebHost::ListenToPage() {
    const char* target = selector.c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, &OnMouse);
    emscripten_set_mouseup_callback(target, this, EM_TRUE, &OnMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, &OnMouse);
    // Keys are listened for on the window, so they arrive even when the canvas does not have the
    // focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &OnResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &OnVisibility);
    emscripten_set_webglcontextlost_callback(target, this, EM_FALSE, &OnContextLost);
    emscripten_set_webglcontextrestored_callback(target, this, EM_FALSE, &OnContextRestored);
    ListenForHistoryBack(this);
}

// Queues only the press; Step adds the release after it has handed the press on. A back before
// frame 11 is thus pressed in frame 11 and released in frame 12, so the key reads as held for one
// whole frame.
void WebHost::PressBack() {
    Queue(InputEvent::KeyDown(EKey::Escape));
    backReleasePending = true;
}

bool WebHost::ReadCanvasSize() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(selector.c_str(), &cssWidth, &cssHeight);
    const glm::vec2 css(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
    const glm::ivec2 pixels = DrawingBufferSize(css, emscripten_get_device_pixel_ratio());
    if (css == canvas.css && pixels == canvas.pixels) {
        return false;
    }
    canvas.css = glm::max(css, glm::vec2(1.0f));
    canvas.pixels = pixels;
    // Setting a canvas's element size also clears its drawing buffer, so this is reached only when
    // the size read differs from the stored one.
    emscripten_set_canvas_element_size(selector.c_str(), pixels.x, pixels.y);
    return true;
}

void WebHost::SyncSize() {
    Screen::SetSize(canvas.pixels.x, canvas.pixels.y);
    // With a device pixel ratio of 3 the density is 160 * 3 = 480.
    Screen::SetDpi(CSS_DPI * static_cast<float>(emscripten_get_device_pixel_ratio()));
    renderer->Resize(canvas.pixels);
}

// Reports changes only: a repeated value returns early, and since paused starts false, a first
// report of a visible page calls nothing.
void WebHost::SetPaused(bool nowPaused) {
    if (nowPaused == paused) {
        return;
    }
    paused = nowPaused;
    if (onPauseChanged) {
        onPauseChanged(paused);
    }
}

void WebHost::Step(World& world) {
    // Some browsers send no resize when the phone turns: the size is read every frame.
    const bool resizeNoted = std::exchange(resized, false);
    // The flag was already taken and cleared above, outside this condition, so the short-circuit
    // cannot leave it set for the next frame. A noted resize syncs even if the size reads the
    // same.
    if (ReadCanvasSize() || resizeNoted) {
        SyncSize();
    }
    for (const InputEvent& event : pending) {
        world.GetInput().Push(event);
    }
    pending.clear();
    // A back from the history is a press and, a frame later, a release.
    if (std::exchange(backReleasePending, false)) {
        // This must follow pending.clear(), or the release would be wiped or reach the world in
        // the same frame as its press.
        pending.push_back(InputEvent::KeyUp(EKey::Escape));
    }
    const double now = emscripten_get_now();
    // The first frame after Run, and the first frame of a new world, get zero seconds, so time
    // spent loading is not played. Otherwise a gap of 16 ms gives 0.016, and 5 s in the background
    // gives MAX_FRAME_SECONDS, 0.1.
    const bool fresh = lastFrameMs == 0.0 || world.Clock().frameCount == 0;
    const float seconds = fresh ? 0.0f
                                : std::clamp(static_cast<float>((now - lastFrameMs) / 1000.0), 0.0f,
                                             MAX_FRAME_SECONDS);
    lastFrameMs = now;
    // The hook captures this host, so it is set only around Frame and taken off again afterwards.
    world.SetDrawHook([this](World& drawn) {
        if (drawFrame) {
            drawFrame(drawn, *renderer);
        } else {
            SceneDrawer::Draw(drawn, *renderer);
        }
    });
    world.Frame(seconds);
    world.SetDrawHook(nullptr);
    if (!presentedOnce) {
        presentedOnce = true;
        Log("first frame presented");
    }
}

// worldForFrame is asked anew each frame, so the world may be a different one from frame to frame.
// The call is inside the try, so a failure to supply a world ends the run just as a failing frame
// does.
void WebHost::RunOneFrame() {
    try {
        Step(worldForFrame());
    } catch (const std::exception& error) {
        // As on the desktop, a frame that fails ends the run, saying why.
        emscripten_cancel_main_loop();
        LogError("the game stopped: ", error.what());
        ShowStopped(error.what());
    }
}

void WebHost::Run(std::function<World&()> nextWorld) {
    worldForFrame = std::move(nextWorld);
    // Zero marks that no frame has run yet, which makes Step give the first one no elapsed time.
    lastFrameMs = 0.0;
    // 0 frames per second: the browser's own frame callback paces the game.
    emscripten_set_main_loop_arg(&RunFrame, this, 0, EM_FALSE);
}

}  // namespace vistaloom

// C linkage keeps the name unmangled and KEEPALIVE exports it, which is what lets the popstate
// listener call it as Module._vistaloom_history_back.
extern "C" EMSCRIPTEN_KEEPALIVE void vistaloom_history_back(void* host) {
    static_cast<vistaloom::WebHost*>(host)->PressBack();
}
