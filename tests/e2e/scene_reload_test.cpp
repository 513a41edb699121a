#include <gtest/gtest.h>

#include <functional>

#include "app/game_scene.hpp"
#include "app/scene_session.hpp"
#include "content/configs.hpp"
#include "e2e/game_session.hpp"
#include "engine/input/input_event.hpp"
#include "game/game.hpp"

namespace vistaloom::testing {
namespace {

using SceneReloadTest = GameSession;

// The R key as the desktop run wires it: the frame that sees the key ends in its own world, the
// next one runs in a fresh scene that plays on from the same saved record.
TEST_F(SceneReloadTest, TheRKeyReplacesTheSceneAtTheNextFrameOnTheSameRecord) {
    std::function<void()> reload;
    SceneSession session([&](World& fresh) {
        GameSceneOptions options;
        options.platform = platform.Services();
        options.themeConfigs = &Configs::themeConfigs();
        options.sortedThemeConfigs = &Configs::SortedThemeConfigs();
        options.reloadScene = reload;
        GameScene::Build(fresh, options);
    });
    reload = [&session] { session.RequestReload(); };

    World& first = session.ForNextFrame();
    for (int frame = 0; frame < 10; ++frame) {
        first.Frame(FRAME);
    }
    first.CreateGameObject("Only In The First Scene");
    const int picture = Game::instance->CurrentPictureId();

    first.GetInput().Push(InputEvent::KeyDown(EKey::R));
    first.Frame(FRAME);
    EXPECT_NE(first.Find("Only In The First Scene"), nullptr) << "the frame finished in its world";

    World& second = session.ForNextFrame();
    EXPECT_EQ(second.Find("Only In The First Scene"), nullptr);
    for (int frame = 0; frame < 10; ++frame) {
        second.Frame(FRAME);
    }
    ASSERT_NE(Game::instance, nullptr);
    EXPECT_EQ(Game::instance->CurrentPictureId(), picture);
}

}  // namespace
}  // namespace vistaloom::testing
