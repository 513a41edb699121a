/*
 * Tests the SDL side of the engine in three layers: translation of SDL events into input events, a
 * window that is cleared on opening, and the host loop that feeds a world. The loop test shares
 * one host and one world throughout, and its frame counts build on each other, so a frame added or
 * removed early shifts the later expectations. Events are pushed into SDL's own queue and reach
 * the world in the next frame run. A last test forks a child process to check how SIGTERM ends a
 * program that uses SDL.
 */
#include "engine/host/sdl_host.hpp"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/host/sdl_event_translator.hpp"
#include "engine/input/input.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/scene_drawer.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace vistaloom {
namespace {

TEST(SdlEventTranslator, PositionsBecomeBottomLeftPixelsAndKeysMap) {
    const glm::ivec2 window(100, 200);
    const glm::ivec2 drawable(200, 400);  // a HiDPI display: two pixels per point
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 10;
    event.button.y = 50;
    auto translated = SdlEventTranslator::Translate(event, window, drawable);
    ASSERT_TRUE(translated);
    EXPECT_EQ(translated->type, EInputEventType::MouseButtonDown);
    EXPECT_EQ(translated->button, 0);
    // Two pixels per point: x = 10 * 2 = 20, and y counted from the bottom is 400 - 50 * 2 = 300.
    EXPECT_EQ(translated->position, glm::vec2(20, 300));

    // SDL_Event is a union, so it is cleared between cases to keep old bytes from showing up as
    // fields of the next type.
    event = {};
    event.type = SDL_FINGERMOTION;
    event.tfinger.fingerId = 3;
    event.tfinger.x = 0.25f;
    event.tfinger.y = 0.75f;
    translated = SdlEventTranslator::Translate(event, window, drawable);
    ASSERT_TRUE(translated);
    EXPECT_EQ(translated->type, EInputEventType::FingerMove);
    EXPECT_EQ(translated->fingerId, 3);
    // SDL gives finger positions as fractions of the window: 0.25 * 200 = 50, and (1 - 0.75) * 400
    // = 100 from the bottom.
    EXPECT_EQ(translated->position, glm::vec2(50, 100));

    struct KeyCase {
        SDL_Keycode code;
        EKey key;
    };
    // Android's back button arrives as SDLK_AC_BACK and shares Escape; a key without a mapping
    // gives None.
    for (const KeyCase& test :
         {KeyCase{SDLK_ESCAPE, EKey::Escape}, KeyCase{SDLK_AC_BACK, EKey::Escape},
          KeyCase{SDLK_q, EKey::Q}, KeyCase{SDLK_7, EKey::Digit7}, KeyCase{SDLK_F12, EKey::F12},
          KeyCase{SDLK_CAPSLOCK, EKey::None}}) {
        EXPECT_EQ(SdlEventTranslator::KeyFor(test.code), test.key) << SDL_GetKeyName(test.code);
    }
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.repeat = 1;
    EXPECT_FALSE(SdlEventTranslator::Translate(event, window, drawable)) << "auto-repeat";
    event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = -2;
    const std::optional<InputEvent> wheel = SdlEventTranslator::Translate(event, window, drawable);
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->type, EInputEventType::MouseWheel);
    EXPECT_EQ(wheel->wheel, glm::vec2(0.0f, -2.0f));
    // Only the direction changes, so the same -2 must now come out as +2.
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(SdlEventTranslator::Translate(event, window, drawable)->wheel, glm::vec2(0.0f, 2.0f))
        << "a wheel the system turns round is turned back";
    event.type = SDL_JOYAXISMOTION;
    EXPECT_FALSE(SdlEventTranslator::Translate(event, window, drawable));
}

// Records what the loop hands the world each frame.
class FrameProbe : public Cloneable<FrameProbe> {
public:
    std::vector<float> deltas;
    int backPresses = 0;
    int mouseDowns = 0;
    // One entry per frame, empty ones included, so the index is the number of the frame counted
    // from 0.
    std::vector<std::vector<std::string>> droppedFiles;

protected:
    void Update() override {
        droppedFiles.push_back(Input::DroppedFiles());
        deltas.push_back(Time::DeltaTime());
        backPresses += Input::BackKeyDown() ? 1 : 0;
        mouseDowns += Input::GetMouseButtonDown(0) ? 1 : 0;
    }
};

TEST(GlWindowTest, OpensClearedToItsColourBeforeAnyFrame) {
    WindowOptions options;
    options.size = {64, 48};
    options.headless = true;
    options.clearColor = {0.2f, 0.4f, 0.6f, 1.0f};
    std::unique_ptr<GlWindow> window;
    try {
        window = std::make_unique<GlWindow>(options);
    } catch (const HostError& error) {
        // FAIL leaves the test, so the null window is never used below.
        FAIL() << "No offscreen GL ES window: " << error.what();
    }
    std::uint8_t pixel[4] = {};
    glReadPixels(32, 24, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Colour parts scaled to bytes: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153, with one
    // step allowed for rounding.
    EXPECT_NEAR(pixel[0], 51, 1);
    EXPECT_NEAR(pixel[1], 102, 1);
    EXPECT_NEAR(pixel[2], 153, 1);
}

TEST(SdlHostTest, HeadlessLoopRunsFixedFramesFeedsInputAndQuits) {
    WindowOptions options;
    options.size = {90, 160};
    options.headless = true;
    std::unique_ptr<SdlHost> host;
    try {
        host = std::make_unique<SdlHost>(options);
    } catch (const HostError& error) {
        FAIL() << "No offscreen GL ES window: " << error.what();
    }
    EXPECT_EQ(Screen::Width(), 90);
    EXPECT_EQ(Screen::Height(), 160);

    World world;
    FrameProbe& probe = world.CreateGameObject("probe").AddComponent<FrameProbe>();
    // Run returns how many frames it ran. These are frames 1 to 3.
    EXPECT_EQ(host->Run(world, 3), 3);
    ASSERT_EQ(probe.deltas.size(), 3u);
    // Headless frames use a fixed step instead of measured time, so the deltas don't depend on how
    // fast the machine is.
    for (float delta : probe.deltas) {
        EXPECT_FLOAT_EQ(delta, SdlHost::HEADLESS_FRAME_SECONDS);
    }

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&click);
    // Frame 4 takes in both queued events.
    EXPECT_EQ(host->Run(world, 1), 1);
    EXPECT_EQ(probe.backPresses, 1);
    EXPECT_EQ(probe.mouseDowns, 1);

    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // Whoever receives an SDL_DROPFILE event has to free its path with SDL_free, so the path must
    // come from SDL's allocator and not be a literal.
    drop.drop.file = SDL_strdup("/home/player/Pictures/beach photo.jpg");
    SDL_PushEvent(&drop);
    EXPECT_EQ(host->Run(world, 2), 2);
    // Frames 5 and 6 bring the list to six; the drop belongs to index 4, the first of the two.
    ASSERT_EQ(probe.droppedFiles.size(), 6u);
    EXPECT_EQ(probe.droppedFiles[4],
              std::vector<std::string>{"/home/player/Pictures/beach photo.jpg"});
    EXPECT_TRUE(probe.droppedFiles[5].empty()) << "a drop is seen in one frame only";

    SDL_SetWindowSize(host->Window().Handle(), 120, 200);
    // The new size reaches Screen and the renderer with the next frame, number 7.
    EXPECT_EQ(host->Run(world, 1), 1);
    EXPECT_EQ(Screen::Width(), 120);
    EXPECT_EQ(Screen::Height(), 200);
    EXPECT_EQ(host->GetRenderer().FrameSize(), glm::ivec2(120, 200));
    EXPECT_EQ(host->GetRenderer().CaptureFrame().width, 120);

    // A custom draw adds UI quads to the frame it draws.
    int customDraws = 0;
    host->SetDrawFunction([&customDraws](World& drawn, Renderer& renderer) {
        UiQuad quad;
        quad.min = {0, 0};
        quad.max = {10, 10};
        quad.color = {1, 0, 0, 1};
        renderer.SubmitUi(quad);
        SceneDrawer::Draw(drawn, renderer);
        ++customDraws;
    });
    EXPECT_EQ(host->Run(world, 1), 1);
    EXPECT_EQ(customDraws, 1);
    // Row 195 of 200 shows a quad that covers y 0 to 10, so captured rows count from the top while
    // UI positions count from the bottom.
    EXPECT_EQ(host->GetRenderer().CaptureFrame().At(5, 195), glm::u8vec4(255, 0, 0, 255));

    // The frame step is the whole of a frame: Run only repeats it, and each frame may run in
    // another world.
    ASSERT_TRUE(host->Step(world));
    // Seven frames so far, one with the custom draw, and this step make nine.
    EXPECT_EQ(probe.deltas.size(), 9u);
    World second;
    FrameProbe& secondProbe = second.CreateGameObject("probe").AddComponent<FrameProbe>();
    int frame = 0;
    // The function is asked for a world before each frame: calls 1 and 3 give the first world, 2
    // and 4 the second, so each gains two frames.
    EXPECT_EQ(host->Run([&]() -> World& { return ++frame % 2 == 0 ? second : world; }, 4), 4);
    EXPECT_EQ(probe.deltas.size(), 11u);
    EXPECT_EQ(secondProbe.deltas.size(), 2u);

    host->RequestQuit();
    // The step returns false without updating the world, as the unchanged count below shows.
    EXPECT_FALSE(host->Step(world)) << "a quit request stops the next step";
    EXPECT_EQ(probe.deltas.size(), 11u);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(host->Run(world, 100), 0);
}

// A test that steps its world by hand never reads SDL's events, so a SIGTERM that SDL turned into
// a quit event would leave it running past the timeout that sent it.
TEST(TestProcessTest, EndsOnSigtermWhileSdlRuns) {
    // The child writes one byte here when SDL's events are up, so the signal isn't sent before SDL
    // has had its chance to install handlers.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // The child leaves through _exit, which skips the exit handlers and the buffered output
        // copied from the test process.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            ::_exit(2);
        }
        const char started = 1;
        (void)!::write(ready[1], &started, 1);
        // pause returns after a signal that was handled, so the loop keeps the child alive in that
        // case. Only a signal that really ends the process gets it out.
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    // The parent has closed its own write end, so if the child dies early, read returns 0 instead
    // of blocking for ever.
    char started = 0;
    ASSERT_EQ(::read(ready[0], &started, 1), 1) << "the child could not start SDL's events";
    ::close(ready[0]);
    ::kill(child, SIGTERM);

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls without blocking, so a child that survives the signal can be killed and reaped after
    // 60 seconds instead of hanging the test run.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "the process ignored SIGTERM";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The child must have been ended by the signal itself; a normal exit, whatever its code,
    // doesn't count.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

}  // namespace
}  // namespace vistaloom
