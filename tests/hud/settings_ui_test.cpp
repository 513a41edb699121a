/*
 * Drives the settings screen through its own widgets and checks a change in up to three places:
 * the object it acts on, the preference store, and the state after a new creation. Start launches
 * the game over the store, builds the screen with its references wired by hand and ends with Init.
 * Tests then open the screen, move a switch or press a chip, and leave by the back button or the
 * Escape key. The store lives on through a second Start or Launch, which is how a test plays the
 * next run of the app.
 */
#include "hud/settings_ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/tween/reduced_motion.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/game_fixture.hpp"
#include "hud/hud_popups.hpp"
#include "hud/mirrored_layout.hpp"
#include "hud/sound_switches.hpp"
#include "hud/step_picker.hpp"
#include "platform/fake_browser.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom::testing {
namespace {

// Records calls in order. The list belongs to the fixture and Start does not clear it, so after a
// second Start it still holds the earlier calls.
struct FakeSound : SoundSwitches {
    std::vector<std::pair<std::string, bool>> calls;
    void SetMusic(bool on) override { calls.emplace_back("music", on); }
    void SetSound(bool on) override { calls.emplace_back("sound", on); }
};

// Stands for a popup that is open when a test says so. Closing it clears the flag, so the next
// back press finds no popup in the way.
struct OnePopup : HudPopups {
    bool open = false;
    int closes = 0;
    bool HasCurrentPopup() const override { return open; }
    void CloseCurrentPopup() override {
        ++closes;
        open = false;
    }
    void OpenQuit(float) override {}
    void OpenHintExplanation(std::function<void()>) override {}
};

// The settings screen over a Game controller with a stored record; the controller's creation is
// replayed by calling Init, as it does.
class SettingsUiTest : public GameFixture {
protected:
    // Can be called again within one test to play the next launch. It rewrites the music and sound
    // flags from its arguments but leaves the other keys alone, so a sensitivity, reduced motion
    // or left-handed value stored earlier survives. The object pointers below are set anew each
    // time.
    void Start(bool storedMusic, bool storedSound) {
        Catalogue({{"Lessons", 0, 0}});
        AcceptTerms();
        PreferenceCodec::StoreFlag(*store, PreferenceKeys::MUSIC_ON, storedMusic);
        PreferenceCodec::StoreFlag(*store, PreferenceKeys::SOUND_ON, storedSound);
        Launch();
        hud = &world->CreateGameObject("HUD");
        gallery = &world->CreateGameObject("Gallery");
        GameObject& screenObject = world->CreateGameObject("Settings");
        // Hidden while it is being wired, so Shown() turns true through Open and not through the
        // setup.
        screenObject.SetActive(false);
        settings = &screenObject.AddComponent<SettingsUI>();
        settings->gameUi = hud;
        settings->soundManager = &sound;
        settings->popups = &popups;
        settings->browser = &browser;
        settings->privacyPolicyAddress = "https://example.test/privacy";
        settings->termsOfServiceAddress = "https://example.test/terms";
        settings->storePageAddress = "https://example.test/store";
        settings->appVersion = 1012;
        // Makes a named child of the settings object. It captures the local reference, so it must
        // not be kept beyond Start.
        const auto part = [&screenObject, this](const char* name) -> GameObject& {
            return world->CreateGameObject(name, &screenObject.GetTransform());
        };
        settings->musicOn = &part("Music").AddComponent<Toggle>();
        settings->soundOn = &part("Sound").AddComponent<Toggle>();
        settings->versionText = &part("Version").AddComponent<UiText>();
        settings->backButton = &part("Back").AddComponent<Button>();
        settings->privacyPolicyButton = &part("Privacy").AddComponent<Button>();
        settings->termsOfServicesButton = &part("Terms").AddComponent<Button>();
        settings->rateUsButton = &part("Rate").AddComponent<Button>();
        StepPicker& picker = part("Turning Speed").AddComponent<StepPicker>();
        // The picker's values and chips are parallel lists: the chip at an index chooses the value
        // at the same index, so both are filled in one pass.
        for (const float step : SettingsUI::TURN_SENSITIVITY_STEPS) {
            picker.values.push_back(step);
            picker.chips.push_back({&part("Step").AddComponent<Button>(), nullptr, nullptr});
        }
        settings->turnSensitivity = &picker;
        settings->reduceMotionOn = &part("Reduce Motion").AddComponent<Toggle>();
        settings->leftHandedOn = &part("Left Handed").AddComponent<Toggle>();
        GameObject& button = world->CreateGameObject("Corner Button", &hud->GetTransform());
        RectTransform& corner = button.AddComponent<RectTransform>();
        // Anchored at the top right and moved 60 inwards on both axes, so a mirrored placement
        // differs clearly from this one.
        corner.Place({1.0f, 1.0f}, {100.0f, 100.0f}, {-60.0f, -60.0f});
        hudButtons = &hud->AddComponent<MirroredLayout>();
        hudButtons->widgets = {&corner};
        settings->hudButtons = hudButtons;
        inputs = &world->CreateGameObject("Rotation Controller").AddComponent<PlayerInputs>();
        settings->playerInputs = inputs;
        // Comes last because it applies the stored settings to the sound, the inputs and the HUD
        // buttons, which must all be wired by then.
        settings->Init();
    }

    // The release and its own frame make the next call a new press rather than a key still held
    // down.
    void PressBack() {
        world->GetInput().Push(InputEvent::KeyDown(EKey::Escape));
        Frames(1);
        world->GetInput().Push(InputEvent::KeyUp(EKey::Escape));
        Frames(1);
    }

    bool Shown() const { return settings->GetGameObject().ActiveSelf(); }
    // Reads the store itself and not the game's player data, so a test can tell a live change from
    // a kept one.
    bool StoredMusic() const {
        return PreferenceCodec::ReadFlag(*store, PreferenceKeys::MUSIC_ON, true);
    }

    GameObject* hud = nullptr;
    GameObject* gallery = nullptr;
    SettingsUI* settings = nullptr;
    PlayerInputs* inputs = nullptr;
    MirroredLayout* hudButtons = nullptr;
    FakeSound sound;
    OnePopup popups;
    FakeBrowser browser;
};

TEST_F(SettingsUiTest, InitAppliesTheStoredSwitchesMusicFirst) {
    // The two flags differ, so a swap between music and sound would show in the calls as well as
    // in the toggles.
    Start(false, true);
    EXPECT_EQ(sound.calls,
              (std::vector<std::pair<std::string, bool>>{{"music", false}, {"sound", true}}));
    EXPECT_FALSE(settings->musicOn->IsOn());
    EXPECT_TRUE(settings->soundOn->IsOn());
}

TEST_F(SettingsUiTest, ASwitchActsAtOnceAndIsStoredOnlyOnBack) {
    Start(true, true);
    settings->Open(hud);
    hud->SetActive(false);
    Frames(1);
    settings->musicOn->SetIsOn(false);
    // Looks at the last call alone, since Init has already recorded one for music and one for
    // sound.
    EXPECT_EQ(sound.calls.back(), std::make_pair(std::string("music"), false));
    EXPECT_FALSE(game->PlayerData().playerSettings.musicOn);
    EXPECT_TRUE(StoredMusic()) << "stored before back";

    // The app closed from the settings screen: the next start applies the old value.
    Launch();
    EXPECT_TRUE(game->PlayerData().playerSettings.musicOn);

    // Builds a new screen over the relaunched game and sets both flags back to true for the second
    // half.
    Start(true, true);
    settings->Open(hud);
    Frames(1);
    settings->musicOn->SetIsOn(false);
    settings->backButton->Press();
    EXPECT_FALSE(StoredMusic());
    Launch();
    EXPECT_FALSE(game->PlayerData().playerSettings.musicOn);
}

TEST_F(SettingsUiTest, TheTurningSensitivityActsAtOnceAndIsKeptAcrossALaunch) {
    // Written before Start, so that Init finds it. The picker must then mark the step equal to
    // 1.5, which is index 3.
    store->SetFloat(PreferenceKeys::TURN_SENSITIVITY, 1.5f);
    Start(true, true);
    EXPECT_EQ(inputs->turnSensitivity, 1.5f) << "the stored value applied at creation";
    EXPECT_EQ(settings->turnSensitivity->ChosenIndex(), 3);

    settings->Open(hud);
    Frames(1);
    // Index 4 holds 2.0. The inputs take it at once, while the store keeps 1.5 until the back
    // button is pressed.
    settings->turnSensitivity->chips[4].button->Press();
    EXPECT_EQ(inputs->turnSensitivity, 2.0f);
    EXPECT_EQ(store->GetFloat(PreferenceKeys::TURN_SENSITIVITY), 1.5f) << "stored before back";
    settings->backButton->Press();
    EXPECT_EQ(store->GetFloat(PreferenceKeys::TURN_SENSITIVITY), 2.0f);

    // Start does not touch the sensitivity key, so the 2.0 seen from here on was written by the
    // back button.
    Start(true, true);
    EXPECT_EQ(inputs->turnSensitivity, 2.0f);
    EXPECT_EQ(settings->turnSensitivity->ChosenIndex(), 4);
}

TEST_F(SettingsUiTest, ReduceMotionActsAtOnceAndIsKeptAcrossALaunch) {
    Start(true, true);
    // No value has been stored under this key yet, and creation then leaves reduced motion off.
    EXPECT_FALSE(ReducedMotion::IsOn());
    settings->Open(hud);
    Frames(1);
    settings->reduceMotionOn->SetIsOn(true);
    EXPECT_TRUE(ReducedMotion::IsOn());
    settings->backButton->Press();
    EXPECT_EQ(store->GetInt(PreferenceKeys::REDUCE_MOTION), 1);

    Start(true, true);
    EXPECT_TRUE(ReducedMotion::IsOn()) << "applied again at the next creation";
    EXPECT_TRUE(settings->reduceMotionOn->IsOn());
}

TEST_F(SettingsUiTest, LeftHandedMirrorsTheHudsButtonsAtOnceAndBackAndIsKeptAcrossALaunch) {
    Start(true, true);
    const RectTransform& corner = *hudButtons->widgets.front();
    // A copy taken before anything is mirrored, while corner stays a reference to the live
    // component. The later comparisons need both.
    const RectTransform authored = corner;
    settings->Open(hud);
    Frames(1);
    settings->leftHandedOn->SetIsOn(true);
    // Mirroring turns x round and leaves y alone: the anchor goes from 1 to 0 and the position
    // from -60 to 60, while y stays at 1 and -60.
    EXPECT_EQ(corner.anchorMin, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(corner.pivot, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(corner.anchoredPosition, glm::vec2(60.0f, -60.0f));
    // Switching back must give the authored placement exactly, or repeated switching would make
    // the button drift.
    settings->leftHandedOn->SetIsOn(false);
    EXPECT_EQ(corner.anchorMin, authored.anchorMin);
    EXPECT_EQ(corner.anchorMax, authored.anchorMax);
    EXPECT_EQ(corner.pivot, authored.pivot);
    EXPECT_EQ(corner.anchoredPosition, authored.anchoredPosition);
    // Switched on once more so that the value stored on back is the mirrored one.
    settings->leftHandedOn->SetIsOn(true);
    settings->backButton->Press();
    EXPECT_EQ(store->GetInt(PreferenceKeys::LEFT_HANDED), 1);

    Start(true, true);
    EXPECT_TRUE(hudButtons->IsMirrored()) << "applied again at the next creation";
    EXPECT_TRUE(settings->leftHandedOn->IsOn());
}

TEST_F(SettingsUiTest, BackReturnsToTheScreenItWasOpenedFrom) {
    Start(true, true);
    // Both screens are hidden first, so whichever is active afterwards was shown by going back.
    gallery->SetActive(false);
    hud->SetActive(false);
    settings->Open(gallery);
    Frames(1);
    settings->button_BackToMenu();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(gallery->ActiveSelf());
    EXPECT_FALSE(hud->ActiveSelf());

    gallery->SetActive(false);
    // With no opener given, going back falls to gameUi, which Start set to the HUD. The HUD has
    // been hidden since the first half of the test.
    settings->Open(nullptr);
    settings->button_BackToMenu();
    EXPECT_TRUE(hud->ActiveSelf()) << "the game screen when no opener was named";
}

TEST_F(SettingsUiTest, BackKeyClosesAPopupFirstAndKeepsTheScreen) {
    Start(true, true);
    hud->SetActive(false);
    settings->Open(hud);
    Frames(1);
    popups.open = true;
    // The first press is spent on the popup: the screen stays and the HUD remains hidden. The
    // popup is closed by then, so the second press leaves the screen.
    PressBack();
    EXPECT_EQ(popups.closes, 1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(hud->ActiveSelf());
    PressBack();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(hud->ActiveSelf());
}

TEST_F(SettingsUiTest, ShowsTheVersionLineAndOpensThePages) {
    Start(true, true);
    settings->Open(hud);
    Frames(1);
    // 1012 is the appVersion set in Start; the rest of the line comes from the screen itself.
    EXPECT_EQ(settings->versionText->Text(), "ver. 1012.60.24");
    settings->privacyPolicyButton->Press();
    settings->termsOfServicesButton->Press();
    settings->rateUsButton->Press();
    // The addresses appear in the order of the presses, so a button wired to another button's page
    // would be noticed.
    EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://example.test/privacy",
                                                        "https://example.test/terms",
                                                        "https://example.test/store"}));
}

}  // namespace
}  // namespace vistaloom::testing
