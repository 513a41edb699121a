/*
 * Tests the HUD on top of a launched game: hint button, helper bar, next button, back key and the
 * timed help text. The fakes for popups and video store the callbacks they are given, so a test
 * decides when the player continues and whether the video pays out. A hint passes from the button
 * to the explanation, then to the video, and only a rewarded video shows the bar. The help text
 * tests build on the same fixture and move time forward frame by frame.
 */
#include "hud/game_ui.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/game_fixture.hpp"
#include "hud/button_next.hpp"
#include "hud/help_text.hpp"
#include "hud/hint_video.hpp"
#include "hud/hud_popups.hpp"
#include "platform/connectivity.hpp"
#include "platform/fake_toast.hpp"

namespace vistaloom::testing {
namespace {

// Keeps a popup's state without drawing it. Closing only clears the open flag and does not run the
// stored action, which is how a player who declines is played.
struct FakeHudPopups : HudPopups {
    bool open = false;
    int closes = 0;
    std::vector<float> quits;
    std::function<void()> onContinue;
    bool HasCurrentPopup() const override { return open; }
    void CloseCurrentPopup() override {
        ++closes;
        open = false;
    }
    void OpenQuit(float visibility) override { quits.push_back(visibility); }
    void OpenHintExplanation(std::function<void()> continueAction) override {
        open = true;
        onContinue = std::move(continueAction);
    }
};

// Counts the videos and holds the latest callback. Nothing finishes until a test calls pending
// with true for a reward or false for a failure.
struct FakeHintVideo : HintVideo {
    int shown = 0;
    std::function<void(bool)> pending;
    void Show(std::function<void(bool)> onDone) override {
        ++shown;
        pending = std::move(onDone);
    }
};

// The HUD over a Game controller whose record says how many pictures are finished. The
// catalogue has no pictures, so nothing is played: only the HUD is looked at.
class GameUiTest : public GameFixture {
protected:
    // Builds a fresh HUD for a record with the given number of finished pictures and may be called
    // repeatedly in one test. Launch has to come before the HUD, since the objects are created in
    // the world it sets up.
    void StartHud(int finished) {
        ClearStore();
        Catalogue({{"Lessons", 0, 0}});
        std::vector<int> levels;
        for (int i = 0; i < finished; ++i) {
            levels.push_back(i);
        }
        StoreFinished({{"Lessons", levels}});
        AcceptTerms();
        Launch();

        GameObject& hud = world->CreateGameObject("HUD");
        ui = &hud.AddComponent<GameUI>();
        GameObject& bar = world->CreateGameObject("Bar", &hud.GetTransform());
        ui->helperSlider = &bar.AddComponent<Slider>();
        // The bar starts hidden, so a test that finds it active knows the hint turned it on.
        bar.SetActive(false);
        ui->win = &world->CreateGameObject("Win", &hud.GetTransform());
        ui->winText =
            &world->CreateGameObject("Win Text", &ui->win->GetTransform()).AddComponent<UiText>();
        GameObject& nextObject = world->CreateGameObject("Next", &ui->win->GetTransform());
        nextButton = &nextObject.AddComponent<Button>();
        ui->buttonNext = &nextObject.AddComponent<ButtonNext>();
        ui->buttonNext->button = nextButton;
        ui->buttonNext->icon =
            &world->CreateGameObject("Icon", &nextObject.GetTransform()).AddComponent<UiText>();
        ui->buttonNext->nextSprite = "next";
        ui->buttonNext->restartSprite = "again";
        // Sends a press through ButtonNext, which chooses between its two lists of actions by its
        // mode.
        nextButton->onClick.Add([this] { ui->buttonNext->OnClick(); });
        for (const char* name : {"Gallery", "Share"}) {
            ui->otherButtons.push_back(
                &world->CreateGameObject(name, &hud.GetTransform()).AddComponent<Button>());
        }
        ui->hintButton =
            &world->CreateGameObject("Hint", &hud.GetTransform()).AddComponent<Button>();
        // The fakes are members of the fixture and are passed by address, so their counts carry on
        // when StartHud runs again.
        ui->popups = &hudPopups;
        ui->hintVideo = &video;
        ui->toast = &toast;
        ui->connectivity = &connectivity;
    }

    bool Active(Component* component) const { return component->GetGameObject().ActiveSelf(); }

    GameUI* ui = nullptr;
    Button* nextButton = nullptr;
    FakeHudPopups hudPopups;
    FakeHintVideo video;
    FakeToast toast;
    FakeConnectivity connectivity;
};

TEST_F(GameUiTest, InitOffersTheHintFromTheFourthPictureOn) {
    // The counts 2 and 3 sit on either side of the limit: with 3 finished the player is on the
    // fourth picture, the first with a hint.
    for (const int finished : {0, 1, 2, 3, 6}) {
        for (const bool finishedArtwork : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << finished << " finished, artwork finished " << finishedArtwork);
            StartHud(finished);
            ui->Init(finishedArtwork);
            EXPECT_EQ(Active(ui->hintButton), !finishedArtwork && finished > 2);
            EXPECT_EQ(Active(ui->winText), !finishedArtwork);
            EXPECT_EQ(ui->buttonNext->IsRestartMode(), finishedArtwork);
            EXPECT_EQ(ui->buttonNext->icon->Text(), finishedArtwork ? "again" : "next");
            EXPECT_FALSE(Active(ui->helperSlider));
        }
    }
}

TEST_F(GameUiTest, NoHintIsOfferedWithoutAVideoToPayForIt) {
    StartHud(5);
    // Removed before Init, which is where the hint button's visibility is decided.
    ui->hintVideo = nullptr;
    ui->Init(false);
    EXPECT_FALSE(Active(ui->hintButton));
}

TEST_F(GameUiTest, ARewardedHintShowsTheBarAtTheCurrentCompletion) {
    StartHud(4);
    ui->Init(false);
    // Announced while the bar is still hidden. The slider follows the completion all the same, so
    // it is right from the moment it appears.
    PlayerInputs::OnRotationChange.Announce(0.42f);
    EXPECT_FLOAT_EQ(ui->helperSlider->Value(), 0.42f);

    ui->button_HintButton();
    EXPECT_TRUE(hudPopups.open);
    EXPECT_EQ(video.shown, 0) << "the explanation comes first";
    hudPopups.onContinue();
    ASSERT_EQ(video.shown, 1);
    // The reward is what shows the bar, hides the hint button and counts the ad; up to here none
    // of that has happened.
    video.pending(true);
    EXPECT_TRUE(Active(ui->helperSlider));
    EXPECT_FLOAT_EQ(ui->helperSlider->Value(), 0.42f);
    EXPECT_FALSE(Active(ui->hintButton));
    EXPECT_EQ(game->PlayerData().playerStats.HintAdsCount(), 1);

    // The bar stays through a new start until the next win hides it with the hint button.
    ui->Init(false);
    EXPECT_TRUE(Active(ui->helperSlider));
    ui->OnWinHide();
    EXPECT_FALSE(Active(ui->helperSlider));
    EXPECT_FALSE(Active(ui->hintButton));
    EXPECT_TRUE(Active(ui->winText));
}

TEST_F(GameUiTest, AFailedHintVideoChangesNothingAndSaysWhy) {
    StartHud(4);
    ui->Init(false);
    // With this set, the button skips the explanation and goes directly to the video.
    game->PlayerData().hintExplained = true;
    // The order matters for the messages: first a failure with a connection, then one without.
    for (const bool internet : {true, false}) {
        connectivity.available = internet;
        ui->button_HintButton();
        EXPECT_FALSE(hudPopups.open) << "explained before: straight to the video";
        video.pending(false);
    }
    EXPECT_EQ(toast.Messages(),
              (std::vector<std::string>{"No ads available", "Connection failed."}));
    EXPECT_TRUE(Active(ui->hintButton));
    EXPECT_FALSE(Active(ui->helperSlider));
    EXPECT_EQ(game->PlayerData().playerStats.HintAdsCount(), 0);

    // Closing the explanation without continuing plays no video.
    game->PlayerData().hintExplained = false;
    ui->button_HintButton();
    hudPopups.CloseCurrentPopup();
    // Both videos come from the loop above, so the count did not move: the action that would start
    // a third was never run.
    EXPECT_EQ(video.shown, 2);
}

TEST_F(GameUiTest, BackKeyClosesThePopupOrAsksToQuit) {
    StartHud(4);
    // The key is released again, with a frame after each event, so that the next call is a new
    // press and not a held key.
    const auto pressBack = [this] {
        world->GetInput().Push(InputEvent::KeyDown(EKey::Escape));
        Frames(1);
        world->GetInput().Push(InputEvent::KeyUp(EKey::Escape));
        Frames(1);
    };
    hudPopups.open = true;
    pressBack();
    EXPECT_EQ(hudPopups.closes, 1);
    EXPECT_TRUE(hudPopups.quits.empty());
    // The first press closed the popup, so the same key now finds none open and asks to quit.
    pressBack();
    EXPECT_EQ(hudPopups.quits, std::vector<float>{0.6f});
}

TEST_F(GameUiTest, LessonsHideTheOtherButtons) {
    StartHud(0);
    ui->SetTutorial(true);
    // Checked in both directions, because the buttons must come back when the lessons end.
    for (Button* button : ui->otherButtons) {
        EXPECT_FALSE(Active(button));
    }
    ui->SetTutorial(false);
    for (Button* button : ui->otherButtons) {
        EXPECT_TRUE(Active(button));
    }
}

TEST_F(GameUiTest, TheNextButtonRunsOnlyTheActionsOfItsMode) {
    StartHud(4);
    int nexts = 0;
    int restarts = 0;
    ui->buttonNext->nextClick.Add([&nexts] { ++nexts; });
    ui->buttonNext->restartClick.Add([&restarts] { ++restarts; });
    ui->buttonNext->Set(true);
    nextButton->Press();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(nexts, 0);
    ui->buttonNext->Set(false);
    nextButton->Press();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(nexts, 1);
}

// Adds a help text to the HUD fixture and a way to let time pass. The times in these tests add up
// from one Run to the next.
class HelpTextTest : public GameUiTest {
protected:
    void StartText() {
        StartHud(0);
        GameObject& object = world->CreateGameObject("Help");
        text = &object.AddComponent<UiText>();
        // Starts fully opaque, so an alpha of 0 before the first frame shows that the component
        // hid it. The uneven colour reveals later whether fading touches more than the alpha.
        text->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        help = &object.AddComponent<HelpText>();
    }
    // Runs frames until `seconds` have passed, returning the highest alpha seen.
    float Run(float seconds) {
        float highest = 0.0f;
        // Adding a half rounds to the nearest frame: 14.9 s is 894 frames, even if the float
        // product lands just below that.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            Frames(1);
            // Keeping the peak catches a text that appeared and vanished again during the run,
            // which the final alpha would miss.
            highest = std::max(highest, text->Alpha());
        }
        return highest;
    }

    UiText* text = nullptr;
    HelpText* help = nullptr;
};

// The checks fall at 14.9 s (hidden), 15.5 s (half faded in), 16.2 s and 18.0 s (full), and 19.6 s
// (gone). The next wait is still running at 33.6 s, and by 35.6 s the text has come back.
TEST_F(HelpTextTest, HiddenFifteenSecondsThenFadesInHoldsAndFadesOut) {
    StartText();
    EXPECT_EQ(text->Alpha(), 0.0f);
    EXPECT_EQ(Run(14.9f), 0.0f);
    Run(0.6f);
    EXPECT_GT(text->Alpha(), 0.2f);
    EXPECT_LT(text->Alpha(), 0.8f);
    Run(0.7f);
    EXPECT_EQ(text->Alpha(), 1.0f);
    Run(1.8f);
    EXPECT_EQ(text->Alpha(), 1.0f) << "held for 2 s";
    Run(1.6f);
    EXPECT_EQ(text->Alpha(), 0.0f);
    EXPECT_EQ(text->Color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(Run(14.0f), 0.0f) << "the next cycle waits 15 s again";
    EXPECT_GT(Run(2.0f), 0.9f);
}

TEST_F(HelpTextTest, AWinHidesItAtOnceUntilItIsEnabledAgain) {
    StartText();
    // At 16.5 s the text is fully shown and holding, so the win interrupts the hold and not a
    // fade.
    Run(16.5f);
    ASSERT_EQ(text->Alpha(), 1.0f);
    help->OnWinHide();
    EXPECT_EQ(text->Alpha(), 0.0f);
    // 25 s is longer than the 15 s wait plus the fade-in, so a cycle that had survived would have
    // shown up in the peak.
    EXPECT_EQ(Run(25.0f), 0.0f) << "no fade-out, no new cycle";

    // Switching the object off and on starts the wait from zero: still hidden after 14.9 s, fading
    // in by 15.9 s.
    help->GetGameObject().SetActive(false);
    help->GetGameObject().SetActive(true);
    EXPECT_EQ(Run(14.9f), 0.0f);
    EXPECT_GT(Run(1.0f), 0.3f);
}

TEST_F(HelpTextTest, DisablingMidFadeKeepsThePartialAlpha) {
    StartText();
    Run(15.5f);
    const float partial = text->Alpha();
    ASSERT_GT(partial, 0.1f);
    ASSERT_LT(partial, 0.9f);
    help->GetGameObject().SetActive(false);
    Run(3.0f);
    help->GetGameObject().SetActive(true);
    // Shorter than the 15 s wait, so the new cycle has not touched the alpha yet. Enabling does
    // not clear what the interrupted fade left behind.
    Run(14.0f);
    EXPECT_FLOAT_EQ(text->Alpha(), partial);
}

}  // namespace
}  // namespace vistaloom::testing
