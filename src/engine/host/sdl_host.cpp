#include "engine/host/sdl_host.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/host/sdl_event_translator.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/scene_drawer.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {

SdlHost::SdlHost(const WindowOptions& options) : window(std::make_unique<GlWindow>(options)) {
    // The window is up and shows the launch frame, cleared to the options' colour, while the
    // renderer and the scene are made. The start-up benchmark times the launch up to this line.
    Log("first frame presented");
    // Needs the GL context that the GlWindow constructor made current; SyncSize in turn needs the
    // renderer.
    renderer = std::make_unique<GlesRenderer>(window->DrawableSize(), true);
    SyncSize();
    // Image files dropped on the window become puzzles; dropped text means nothing to the game.
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    const glm::ivec2 size = window->WindowSize();
    const glm::ivec2 pixels = window->DrawableSize();
    Log("window ", size.x, "x", size.y, " points, ", pixels.x, "x", pixels.y, " pixels, video ",
        SDL_GetCurrentVideoDriver(), ", ", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
        " on ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

SdlHost::~SdlHost() {
    // The benchmarks read these lines: what the GPU copies held at the busiest moment, and the
    // longest frame once the scene was up (the first one builds it).
    Log("texture memory peak ", renderer->PeakTextureBytes(), " bytes");
    Log("longest frame after the first ", longestFrameMs, " ms");
    // The renderer's GL objects go while the window's context still exists.
    renderer.reset();
    window.reset();
}

void SdlHost::SyncSize() {
    const glm::ivec2 drawable = glm::max(window->DrawableSize(), glm::ivec2(1));
    Screen::SetSize(drawable.x, drawable.y);
    float dpi = 0;
    // If SDL cannot tell the density, this call leaves Screen's density as it was.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) {
        Screen::SetDpi(dpi);
    }
    renderer->Resize(drawable);
}

void SdlHost::PumpEvents(World& world) {
    glm::ivec2 windowSize = window->WindowSize();
    glm::ivec2 drawableSize = window->DrawableSize();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            // The loop goes on, so the rest of the queue is drained; Step checks the flag
            // afterwards and runs no frame.
            quitRequested = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            const auto change = event.window.event;
            if (change == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SyncSize();
                // Input queued behind the resize is placed on the new size.
                windowSize = window->WindowSize();
                drawableSize = window->DrawableSize();
            } else if (change == SDL_WINDOWEVENT_MINIMIZED || change == SDL_WINDOWEVENT_HIDDEN ||
                       change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_SHOWN) {
                const bool nowPaused =
                    change == SDL_WINDOWEVENT_MINIMIZED || change == SDL_WINDOWEVENT_HIDDEN;
                // Only a change is reported: minimised followed by hidden calls onPauseChanged
                // once.
                if (nowPaused != paused && !window->Headless()) {
                    paused = nowPaused;
                    if (onPauseChanged) {
                        onPauseChanged(paused);
                    }
                }
            }
            continue;
        }
        if (event.type == SDL_DROPFILE) {
            world.GetInput().PushDroppedFile(event.drop.file);
            // SDL leaves the path string to the receiver to free, so the pointer in the event is
            // dead from here on.
            SDL_free(event.drop.file);
            continue;
        }
        if (auto input = SdlEventTranslator::Translate(event, windowSize, drawableSize)) {
            world.GetInput().Push(*input);
        }
    }
}

// A fresh start measures from frameStart to itself and so gives 0. Otherwise 0.016 s worth of
// ticks gives 0.016, and a 2 s stall is cut to 0.1. Headless returns its fixed step on the first
// frame too.
float SdlHost::FrameSeconds(const World& world, std::uint64_t frameStart) {
    // A world's first frame takes no time: what came before it (building the scene) is not play.
    const bool fresh = lastFrameStart == 0 || world.Clock().frameCount == 0;
    const std::uint64_t last = fresh ? frameStart : lastFrameStart;
    lastFrameStart = frameStart;
    if (window->Headless()) {
        return HEADLESS_FRAME_SECONDS;
    }
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const float seconds = static_cast<float>((frameStart - last) / ticksPerSecond);
    return std::clamp(seconds, 0.0f, MAX_FRAME_SECONDS);
}

bool SdlHost::Step(World& world) {
    const std::uint64_t frameStart = SDL_GetPerformanceCounter();
    if (quitRequested) {
        return false;
    }
    PumpEvents(world);
    if (quitRequested) {
        return false;
    }
    const float seconds = FrameSeconds(world, frameStart);
    // The hook holds `this`, so it is set for this frame alone and taken off once Frame returns.
    world.SetDrawHook([this](World& drawn) {
        if (drawFrame) {
            drawFrame(drawn, *renderer);
        } else {
            SceneDrawer::Draw(drawn, *renderer);
        }
    });
    world.Frame(seconds);
    world.SetDrawHook(nullptr);
    window->Swap();
    if (!presentedScene) {
        // The start-up benchmark's second mark: what the launch frame gave way to.
        presentedScene = true;
        Log("first scene frame presented");
    }
    return true;
}

void SdlHost::Pace(const World& world, std::uint64_t frameStart) const {
    if (window->Headless() || world.TargetFrameRate() <= 0) {
        return;
    }
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const double budget = 1.0 / world.TargetFrameRate();
    const double spent = (SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
    // At 60 frames per second the budget is 16.67 ms; after 10 ms of work the 6.67 left become a
    // delay of 6, as SDL_Delay takes whole milliseconds. With 1 ms or less left it does not sleep.
    if (spent < budget - 0.001) {
        SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
}

long SdlHost::Run(const std::function<World&()>& worldForFrame, long maxFrames) {
    quitRequested = false;
    lastFrameStart = 0;
    long frames = 0;
    while (maxFrames <= 0 || frames < maxFrames) {
        const std::uint64_t frameStart = SDL_GetPerformanceCounter();
        World& world = worldForFrame();
        if (!Step(world)) {
            break;
        }
        ++frames;
        if (frames > 1) {
            const double ms = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) *
                              1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
            longestFrameMs = std::max(longestFrameMs, ms);
        }
        Pace(world, frameStart);
    }
    return frames;
}

long SdlHost::Run(World& world, long maxFrames) {
    return Run([&world]() -> World& { return world; }, maxFrames);
}

}  // namespace vistaloom
