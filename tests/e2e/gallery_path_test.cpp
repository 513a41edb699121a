/*
 * Plays to a fourth win, leaves the win screen for the gallery, visits the settings and starts the
 * next picture, all through taps on a headless scene. Each tap runs its own frames, so the checks
 * after it read the state it left. The GL context serves only the two captures.
 */
#include <gtest/gtest.h>

#include "e2e/game_session.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "hud/game_ui.hpp"
#include "hud/settings_ui.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/rays_animation.hpp"

namespace vistaloom::testing {
namespace {

class GalleryPathTest : public GameSession {};

TEST_F(GalleryPathTest, LeavingAWonPictureForTheGalleryAndComingBackShowsACleanScreen) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    Launch();
    // The four wins finish pictures 0 to 3, so picture 4 is the one to tap later. The bot is
    // destroyed before this returns, leaving every later tap to the test.
    Autoplay(4, 120.0f);
    GameObject* winPanel = scene.hud.winPanel;
    ASSERT_TRUE(winPanel->ActiveSelf());
    ASSERT_TRUE(scene.rays->GetGameObject().ActiveSelf());

    Tap(scene.hud.galleryButton->GetGameObject());
    GameObject& gallery = scene.gallery.menu->GetGameObject();
    EXPECT_TRUE(gallery.ActiveSelf());
    EXPECT_FALSE(scene.hud.gameUi->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.playerInputs->GetGameObject().ActiveSelf());
    EXPECT_EQ(Game::instance->CurrentPicture(), nullptr);
    world->Frame(FRAME);
    Capture("e2e_gallery.png");

    // Settings and back keep where the list was scrolled to.
    ScrollRect& list = *scene.gallery.scroll;
    const float opened = list.Motion().Offset();
    // Moved off the opening offset, so a list that reset itself on return would fail the
    // comparison below.
    list.ScrollTo(opened + 300.0f);
    ASSERT_NE(scene.gallery.settingsButton, nullptr);
    Tap(scene.gallery.settingsButton->GetGameObject());
    EXPECT_FALSE(gallery.ActiveSelf());
    ASSERT_TRUE(scene.settings->GetGameObject().ActiveSelf());
    Tap(scene.settings->backButton->GetGameObject());
    EXPECT_TRUE(gallery.ActiveSelf());
    EXPECT_FLOAT_EQ(list.Motion().Offset(), opened + 300.0f);
    // Tap presses wherever the button's middle is laid out, so the list goes back to where it
    // opened first.
    list.ScrollTo(opened);
    world->Frame(FRAME);

    // The button of the first picture not finished yet starts it, without a Next in between.
    const std::string& theme = Game::instance->sortedThemeConfigs->front().themeName;
    LevelButton* picture = scene.gallery.menu->ButtonOf(MenuUI::PictureKey(theme, 4));
    ASSERT_NE(picture, nullptr);
    Tap(picture->GetGameObject());
    EXPECT_FALSE(gallery.ActiveSelf());
    EXPECT_TRUE(scene.hud.gameUi->GetGameObject().ActiveSelf());
    // Both were active after the win, so this shows they were cleared.
    EXPECT_FALSE(winPanel->ActiveSelf());
    EXPECT_FALSE(scene.rays->GetGameObject().ActiveSelf());
    EXPECT_EQ(Game::instance->CurrentPictureId(), 4);
    EXPECT_TRUE(scene.playerInputs->IsInIntro());
    for (int i = 0; i < 60; ++i) {
        world->Frame(FRAME);
    }
    Capture("e2e_back_from_gallery.png");
}

}  // namespace
}  // namespace vistaloom::testing
