// The whole game scene headless in a stepped world, on the built catalogue and an in-memory
// preference store that outlives it (so a test can launch again on the same record), with the
// built-in player ready to join.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/autoplay_bot.hpp"
#include "app/game_scene.hpp"
#include "content/configs.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/gles_renderer.hpp"
#include "engine/scene/world.hpp"
#include "hud/button_next.hpp"
#include "platform/memory_preferences.hpp"

namespace vistaloom::testing {

class GameSession : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr glm::ivec2 SCREEN{540, 960};

    void SetUp() override { Screen::SetSize(SCREEN.x, SCREEN.y); }
    void TearDown() override { world.reset(); }

    // An offscreen GL ES context of the session's screen size, drawn into by `renderer`.
    void StartGl() {
        try {
            WindowOptions options;
            options.size = SCREEN;
            options.headless = true;
            window = std::make_unique<GlWindow>(options);
            renderer = std::make_unique<GlesRenderer>(SCREEN, false);
        } catch (const std::exception& error) {
            FAIL() << "No OpenGL ES 3 context (SDL offscreen driver with Mesa expected): "
                   << error.what();
        }
    }

    // Where a test leaves an image for people to look at: $VISTALOOM_TEST_OUTPUT, or
    // test-output in the working folder.
    static std::filesystem::path OutputFile(const std::string& name) {
        const char* folder = std::getenv("VISTALOOM_TEST_OUTPUT");
        const std::filesystem::path root = folder != nullptr ? folder : "test-output";
        std::filesystem::create_directories(root);
        return root / name;
    }

    // A fresh launch on the stored record.
    void Launch() {
        world.reset();
        world = std::make_unique<World>();
        GameSceneOptions options;
        options.preferences = &store;
        options.themeConfigs = &Configs::themeConfigs();
        options.sortedThemeConfigs = &Configs::SortedThemeConfigs();
        options.termsOfUseVersion = Configs::termsOfUseVersion();
        options.clickSound = clickSound;
        scene = GameScene::Build(*world, options);
        world->Frame(FRAME);
    }

    // Lets the built-in player play until it has won `wins` pictures (and watched the last win
    // sequence), or `maxSeconds` of play have passed. Returns its win lines.
    std::string Autoplay(int wins, float maxSeconds) {
        AutoplayBot& bot = world->CreateGameObject("Autoplay").AddComponent<AutoplayBot>();
        bot.playerInputs = scene.playerInputs;
        bot.nextButton = scene.hud.buttonNext->button;
        bot.canvas = scene.hud.canvas;
        bot.winsToPlay = wins;
        bool done = false;
        bot.quit = [&done] { done = true; };
        std::ostringstream lines;
        bot.output = &lines;
        for (int frame = 0; !done && frame < static_cast<int>(maxSeconds / FRAME); ++frame) {
            world->Frame(FRAME);
        }
        EXPECT_TRUE(done) << "the player did not finish; it won:\n" << lines.str();
        world->Destroy(&bot.GetGameObject());
        world->Frame(FRAME);
        return lines.str();
    }

    MemoryPreferences store;
    // The buttons' click in the next launch (none by default).
    std::shared_ptr<const AudioClip> clickSound;
    std::unique_ptr<World> world;
    GameSceneHandles scene;
    // Set by StartGl.
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlesRenderer> renderer;
};

}  // namespace vistaloom::testing
