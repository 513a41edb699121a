/*
 * Launches the real game and checks its HUD in two ways, by sound and by layout. The sound test
 * swaps the audio output for a recording one, presses gallery buttons and reads back the clip and
 * volume of what was played. The layout test wins a lesson at many screen sizes, turns canvas
 * rectangles into pixels and compares them with the projected picture. Screen size and saved
 * settings must be in place before Launch, while a recording device for a second launch goes in
 * after it, since the old world's end closes the output.
 */
#include <gtest/gtest.h>

#include <memory>

#include "e2e/game_session.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "progress/player_data.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom::testing {
namespace {

class HudSoundTest : public GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        InstallDevice();
        // The button checks compare this handle with the buttons' own, so they rely on two loads
        // of one path giving equal handles.
        clickSound = AudioClip::LoadResource("Sounds/click.ogg");
    }
    // The end of a world closes the audio output: each launch gets a fresh recording one.
    void InstallDevice() {
        auto installed = std::make_unique<NullAudioDevice>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty.
        device = installed.get();
        Audio::SetDevice(std::move(installed));
    }
    void TearDown() override {
        // The base goes first, so the session still has an audio device while it is taken down.
        // After the next line `device` must not be read.
        GameSession::TearDown();
        Audio::SetDevice(nullptr);
    }

    // Shows the gallery and presses the button of the first picture.
    void PressFirstPicture() {
        Game::instance->GoToMenu();
        world->Frame(FRAME);
        const std::string& theme = Game::instance->sortedThemeConfigs->front().themeName;
        LevelButton* first = scene.gallery.menu->ButtonOf(MenuUI::PictureKey(theme, 0));
        // A fatal assertion here leaves only this helper. The caller runs on, and its check of the
        // number of plays then stops the test.
        ASSERT_NE(first, nullptr);
        first->button->Press();
    }

    // Not owned: Audio holds the device, and InstallDevice points this at the new one.
    NullAudioDevice* device = nullptr;
};

TEST_F(HudSoundTest, EveryButtonClicksOnTheOneSourceAndTheSoundSwitchSilencesIt) {
    Launch();
    const HudHandles& hud = scene.hud;
    for (const Button* button : {hud.galleryButton, hud.restartButton, hud.buttonNext->button,
                                 world->Find("Hint Button")->GetComponent<Button>()}) {
        EXPECT_EQ(button->clickSource, hud.clickSource) << button->GetGameObject().Name();
        EXPECT_EQ(button->clickSound, clickSound) << button->GetGameObject().Name();
    }

    PressFirstPicture();
    // Fatal, so that entry 0 is not read from an empty list. It also proves that one press gives
    // one click, not two.
    ASSERT_EQ(device->Plays().size(), 1u);
    EXPECT_EQ(device->Plays()[0].clip, clickSound->Name());
    EXPECT_GT(device->Plays()[0].volume, 0.0f);

    // The next launch's gallery clicks on the same source; with the switch off it is silent.
    PlayerSettings& settings = Game::instance->PlayerData().playerSettings;
    // The switch must be saved before Launch, as the next game starts from what is stored.
    // `settings` refers into the present game's data, so it is not used after that.
    settings.soundOn = false;
    settings.Save();
    Launch();
    InstallDevice();
    EXPECT_TRUE(scene.hud.clickSource->Mute());
    PressFirstPicture();
    // A muted click still reaches the device and is recorded, so silence shows as a volume of zero
    // and not as an empty list.
    ASSERT_EQ(device->Plays().size(), 1u);
    EXPECT_EQ(device->Plays()[0].volume, 0.0f);
}

class WinPanelLayoutTest : public GameSession, public ::testing::WithParamInterface<glm::ivec2> {};

// Screen rectangle, pixels, of what a widget shows after the last layout: its rectangle, or for a
// text the lines it needs, centred in it.
UiRect ScreenRect(GameObject& widget, const Canvas& canvas) {
    UiRect rect = RectTransform::Of(widget).Rect();
    if (const UiText* text = widget.GetComponent<UiText>()) {
        // The text wraps at the rectangle's width, and the minimum keeps the result within the
        // rectangle. A 400x100 rectangle at the origin whose text needs 300x60 becomes (50, 20) to
        // (350, 80).
        const glm::vec2 needed = glm::min(text->PreferredSize(rect.Size().x), rect.Size());
        rect = {rect.Center() - needed * 0.5f, rect.Center() + needed * 0.5f};
    }
    // Layout works in canvas units; at a scale factor of 2, a corner at (50, 20) is pixel (100,
    // 40).
    return {rect.min * canvas.ScaleFactor(), rect.max * canvas.ScaleFactor()};
}

TEST_P(WinPanelLayoutTest, ThePictureTheWinTextAndButtonsStayInsideTheScreenAndApart) {
    const glm::ivec2 screen = GetParam();
    Screen::SetSize(screen.x, screen.y);
    Launch();
    Autoplay(1, 60.0f);
    ASSERT_TRUE(scene.hud.winPanel->ActiveSelf());
    // The rectangles read below are those of the last layout, so one is run now that the win panel
    // is up.
    Canvas::LayoutAll(*world);

    const Game& game = *Game::instance;
    const PictureTemplate& picture = (*game.sortedThemeConfigs)[game.CurrentThemeId()]
                                         .pictures[game.CurrentPictureId()]
                                         .template_;
    const glm::vec2 half = picture.spriteSize * Game::PICTURE_SCALE_XY * 0.5f;
    const glm::vec3 centre = scene.playerInputs->basePosition;
    // Two opposite corners stand for the whole picture, which holds only while the camera looks at
    // it face on.
    const glm::vec3 low = scene.camera->WorldToScreenPoint(centre - glm::vec3(half, 0.0f));
    const glm::vec3 high = scene.camera->WorldToScreenPoint(centre + glm::vec3(half, 0.0f));
    const UiRect pictureRect{{low.x, low.y}, {high.x, high.y}};
    const UiRect screenRect{{0.0f, 0.0f}, glm::vec2(screen)};

    // The whole picture on screen, with background on both sides.
    EXPECT_GT(pictureRect.min.x, 0.0f) << screen.x << "x" << screen.y;
    EXPECT_LT(pictureRect.max.x, static_cast<float>(screen.x)) << screen.x << "x" << screen.y;
    EXPECT_GT(pictureRect.min.y, 0.0f) << screen.x << "x" << screen.y;
    EXPECT_LT(pictureRect.max.y, static_cast<float>(screen.y)) << screen.x << "x" << screen.y;

    GameObject* widgets[] = {&scene.hud.winText.transform->GetGameObject(),
                             &scene.hud.buttonNext->GetGameObject(),
                             &scene.hud.restartButton->GetGameObject()};
    for (GameObject* widget : widgets) {
        const UiRect rect = ScreenRect(*widget, *scene.hud.canvas);
        const glm::vec2 overlap = rect.Intersect(pictureRect).Size();
        // Edges that just touch give an overlap with a zero side, so they pass.
        EXPECT_LE(overlap.x * overlap.y, 0.0f)
            << widget->Name() << " covers the picture on " << screen.x << "x" << screen.y;
        // Cutting a rectangle to the screen leaves it unchanged only if it was inside: on a screen
        // 540 wide, 500 to 560 would become 500 to 540 and fail.
        EXPECT_EQ(rect.Intersect(screenRect), rect)
            << widget->Name() << " leaves the screen on " << screen.x << "x" << screen.y;
    }

    // A lesson's win shows restart and next only: the two stand centred, no gap between them
    // where share would be.
    ASSERT_FALSE(scene.hud.shareButton->GetGameObject().ActiveSelf());
    const UiRect restart = ScreenRect(scene.hud.restartButton->GetGameObject(), *scene.hud.canvas);
    const UiRect next = ScreenRect(scene.hud.buttonNext->GetGameObject(), *scene.hud.canvas);
    // With a width of 540, restart at 100 to 260 and next at 280 to 440 have their middle at 270,
    // the screen's own. The gap of 20 is under restart's width of 160, so no hidden button is
    // holding a place.
    EXPECT_NEAR((restart.min.x + next.max.x) * 0.5f, screen.x * 0.5f, 1.0f)
        << screen.x << "x" << screen.y;
    EXPECT_LT(next.min.x - restart.max.x, restart.Size().x) << screen.x << "x" << screen.y;
}

// Each size is a test run of its own, from tall portrait through nearly square (1000x900) to wide
// landscape.
INSTANTIATE_TEST_SUITE_P(Screens, WinPanelLayoutTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2400),
                                           glm::ivec2(960, 540), glm::ivec2(1920, 1080),
                                           glm::ivec2(1000, 900), glm::ivec2(2400, 1080),
                                           glm::ivec2(390, 844), glm::ivec2(768, 1024),
                                           glm::ivec2(1024, 768), glm::ivec2(1280, 720),
                                           glm::ivec2(1080, 2520), glm::ivec2(2520, 1080)));

}  // namespace
}  // namespace vistaloom::testing
