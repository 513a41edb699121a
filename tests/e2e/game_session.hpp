// The whole game scene headless in a stepped world, on the built catalogue and the test platform,
// whose in-memory preference store outlives it (so a test can launch again on the same record),
// with the built-in player ready to join. Tests that look at pixels start a GL context with
// StartGl; those that only keep pictures for people to look at draw just those frames (Capture), as
// drawing every frame in software was most of their time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay_bot.hpp"
#include "app/game_scene.hpp"
#include "content/configs.hpp"
#include "e2e/test_platform.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/gl_test_context.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "hud/button_next.hpp"
#include "hud/game_ui.hpp"
#include "platform/house_ad_network.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom::testing {

class GameSession : public GlTest {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr glm::ivec2 SCREEN{540, 960};

    void SetUp() override {
        Screen::SetSize(SCREEN.x, SCREEN.y);
        installation = platform.Install();
    }
    void TearDown() override {
        world.reset();
        installation.reset();
        GlTest::TearDown();
    }

    // A player who accepted the terms and finished the first `finished` pictures of the first
    // theme, which is the one theme open.
    void StoreFirstThemeFinished(int finished) {
        const std::string& first = Configs::SortedThemeConfigs().front().themeName;
        std::vector<int> levels(static_cast<std::size_t>(finished));
        std::iota(levels.begin(), levels.end(), 0);
        PreferenceCodec::StoreIntArray(platform.preferences, PreferenceKeys::UnlockedLevels(first),
                                       levels);
        PreferenceCodec::StoreTextArray(platform.preferences, PreferenceKeys::UNLOCKED_THEMES,
                                        {first});
        platform.preferences.SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
    }

    // A fresh launch on the stored record.
    void Launch() {
        world.reset();
        world = std::make_unique<World>();
        GameSceneOptions options;
        options.platform = platform.Services();
        options.platform.paths = paths;
        options.themeConfigs = &Configs::themeConfigs();
        options.sortedThemeConfigs = &Configs::SortedThemeConfigs();
        options.termsOfUseVersion = Configs::termsOfUseVersion();
        options.clickSound = clickSound;
        if (houseAds) {
            options.platform.openAdNetwork = [this](World& built) -> AdNetwork& {
                adNetwork = &HouseAdNetwork::Create(built, *houseAds);
                return *adNetwork;
            };
        }
        scene = GameScene::Build(*world, options);
        world->Frame(FRAME);
    }

    // Lets the built-in player play until it has won `wins` pictures (and watched the last win
    // sequence), or `maxSeconds` of play have passed. Returns its win lines.
    std::string Autoplay(int wins, float maxSeconds) {
        AutoplayBot& bot = world->CreateGameObject("Autoplay").AddComponent<AutoplayBot>();
        bot.playerInputs = scene.playerInputs;
        bot.nextButton = scene.hud.buttonNext->button;
        bot.adverts = houseAds ? adNetwork : nullptr;
        bot.hintButton = scene.hud.gameUi->hintButton;
        bot.completionBar = &scene.hud.gameUi->helperSlider->GetGameObject();
        bot.galleryButton = scene.hud.galleryButton;
        bot.gallery = scene.gallery.menu;
        bot.galleryList = scene.gallery.scroll;
        bot.myPictures = scene.myPictures.pictures;
        bot.myPicturesShelf = scene.myPictures.shelf;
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

    // Taps `at`, in screen pixels, as a finger would: move there, press, release, a frame each.
    void TapAt(glm::vec2 at) {
        world->GetInput().Push(InputEvent::MouseMove(at));
        world->Frame(FRAME);
        world->GetInput().Push(InputEvent::MouseDown(0, at));
        world->Frame(FRAME);
        world->GetInput().Push(InputEvent::MouseUp(0, at));
        world->Frame(FRAME);
    }

    // Taps the middle of a widget on the game's own canvas, laid out first: a screen the last
    // frame opened has not been laid out yet when nothing draws.
    void Tap(GameObject& widget) {
        Canvas::LayoutAll(*world);
        TapAt(RectTransform::Of(widget).Rect().Center() * scene.hud.canvas->ScaleFactor());
    }

    // Draws the scene as the last frame left it and writes the picture where people look at test
    // images.
    void Capture(const std::string& name) {
        GameScene::DrawFrame(*world, *renderer);
        WritePng(OutputFile(name), renderer->CaptureFrame());
    }

    // Waits out the started picture's intro, then puts it upright, so the next step wins.
    void PoseWon() {
        while (scene.playerInputs->IsInIntro()) {
            world->Frame(FRAME);
        }
        const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
        scene.playerInputs->instantRotate->SetRotation(upright);
        PlayerInputs::parent->SetRotation(upright);
        PlayerInputs::SetBillboards();
    }

    TestPlatform platform;
    std::unique_ptr<PlatformInstallation> installation;
    // The folders of the next launch (none by default: nothing is written outside preferences).
    const Paths* paths = nullptr;
    // The buttons' click in the next launch (none by default).
    std::shared_ptr<const AudioClip> clickSound;
    // The house adverts of the next launch (by default the platform's scripted ones), and the
    // network built for it.
    std::optional<HouseAdSettings> houseAds;
    HouseAdNetwork* adNetwork = nullptr;
    std::unique_ptr<World> world;
    GameSceneHandles scene;
};

}  // namespace vistaloom::testing
