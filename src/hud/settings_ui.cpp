/*
 * Connects the settings widgets to the player record and to the objects each setting affects.
 * Widget events, wired in Awake, and Init, which replays the stored values, both go through the
 * toggle_ methods, so a switch, its record field and its effect are updated together. Changes
 * apply at once but are saved in button_BackToMenu. Open remembers the screen it was called from,
 * and leaving by the button or the back key shows that screen again.
 */
#include "hud/settings_ui.hpp"

#include "content/remote_config.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/reduced_motion.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/game.hpp"
#include "hud/hud_popups.hpp"
#include "hud/mirrored_layout.hpp"
#include "hud/sound_switches.hpp"
#include "hud/step_picker.hpp"
#include "platform/browser.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {

std::string SettingsUI::VersionLine() const {
    // With integers 12, 60 and 24 this gives "ver. 12.60.24".
    return "ver. " + std::to_string(appVersion) + "." +
           std::to_string(RemoteConfig::remoteConfig.secondsBetweenAds) + "." +
           std::to_string(RemoteConfig::remoteConfig.hoursBetweenNotifications);
}

void SettingsUI::Awake() {
    if (versionText != nullptr) {
        // Built once here, so a remote config that changes afterwards does not alter the line.
        versionText->SetText(VersionLine());
    }
    if (musicOn != nullptr) {
        musicOn->onValueChanged.Add([this](bool on) { toggle_Music(on); });
    }
    if (soundOn != nullptr) {
        soundOn->onValueChanged.Add([this](bool on) { toggle_Sound(on); });
    }
    if (turnSensitivity != nullptr) {
        turnSensitivity->onValueChanged.Add(
            [this](float factor) { toggle_TurnSensitivity(factor); });
    }
    if (reduceMotionOn != nullptr) {
        reduceMotionOn->onValueChanged.Add([this](bool on) { toggle_ReduceMotion(on); });
    }
    if (leftHandedOn != nullptr) {
        leftHandedOn->onValueChanged.Add([this](bool on) { toggle_LeftHanded(on); });
    }
    if (vibrationOn != nullptr) {
        vibrationOn->onValueChanged.Add([this](bool on) { toggle_Vibration(on); });
    }
    const auto bind = [](Button* button, auto handler) {
        if (button != nullptr) {
            button->onClick.Add(handler);
        }
    };
    bind(backButton, [this] { button_BackToMenu(); });
    bind(privacyPolicyButton, [this] { button_PrivacyPolicy(); });
    bind(termsOfServicesButton, [this] { button_TermsOfServices(); });
    bind(rateUsButton, [this] { button_RateUs(); });
}

void SettingsUI::OnCloned(const CloneMap& map) {
    // The clone must drive its own widgets, so a pointer to a further widget of this screen needs
    // a line here too; otherwise it would go on naming the original's.
    gameUi = map.Remap(gameUi);
    rows = map.Remap(rows);
    soundOn = map.Remap(soundOn);
    musicOn = map.Remap(musicOn);
    turnSensitivity = map.Remap(turnSensitivity);
    reduceMotionOn = map.Remap(reduceMotionOn);
    leftHandedOn = map.Remap(leftHandedOn);
    vibrationOn = map.Remap(vibrationOn);
    versionText = map.Remap(versionText);
    backButton = map.Remap(backButton);
    privacyPolicyButton = map.Remap(privacyPolicyButton);
    termsOfServicesButton = map.Remap(termsOfServicesButton);
    rateUsButton = map.Remap(rateUsButton);
}

void SettingsUI::Init() {
    const Game* game = Game::instance;
    // Without a game there is no record to apply, and widgets and effects keep their present
    // state.
    if (game == nullptr) {
        return;
    }
    const PlayerSettings& stored = game->PlayerData().playerSettings;
    // Copies: each call writes the record's field it reads.
    const bool music = stored.musicOn;
    const bool sound = stored.soundOn;
    const float sensitivity = stored.turnSensitivity;
    const bool reduceMotion = stored.reduceMotion;
    const bool leftHanded = stored.leftHanded;
    const bool vibration = stored.vibration;
    toggle_Music(music);
    toggle_Sound(sound);
    toggle_TurnSensitivity(sensitivity);
    toggle_ReduceMotion(reduceMotion);
    toggle_LeftHanded(leftHanded);
    toggle_Vibration(vibration);
}

void SettingsUI::Open(GameObject* openedFrom) {
    // Kept as a plain pointer until the player leaves, so the object has to outlive the stay in
    // the settings.
    runtime.openedFrom = openedFrom;
    GetGameObject().SetActive(true);
    if (rows != nullptr) {
        rows->SetNormalizedPosition(1.0f);
    }
}

void SettingsUI::toggle_Music(bool on) {
    // Init also comes here, when the switch may not show the stored value yet, so the switch is
    // set too.
    if (musicOn != nullptr) {
        musicOn->SetIsOn(on);
    }
    if (Game* game = Game::instance) {
        game->PlayerData().playerSettings.musicOn = on;
    }
    if (soundManager != nullptr) {
        soundManager->SetMusic(on);
    }
}

void SettingsUI::toggle_Sound(bool on) {
    if (soundOn != nullptr) {
        soundOn->SetIsOn(on);
    }
    if (Game* game = Game::instance) {
        game->PlayerData().playerSettings.soundOn = on;
    }
    if (soundManager != nullptr) {
        soundManager->SetSound(on);
    }
}

void SettingsUI::toggle_TurnSensitivity(float factor) {
    // Done first so that the picker, the record and the puzzle input all get the same value.
    const float sensitivity = PlayerSettings::SanitisedTurnSensitivity(factor);
    if (turnSensitivity != nullptr) {
        // Setting it quietly keeps the picker's event from calling this method again.
        turnSensitivity->SetValueWithoutNotify(sensitivity);
    }
    if (Game* game = Game::instance) {
        game->PlayerData().playerSettings.turnSensitivity = sensitivity;
    }
    if (playerInputs != nullptr) {
        playerInputs->turnSensitivity = sensitivity;
    }
}

void SettingsUI::toggle_ReduceMotion(bool on) {
    if (reduceMotionOn != nullptr) {
        reduceMotionOn->SetIsOn(on);
    }
    if (Game* game = Game::instance) {
        game->PlayerData().playerSettings.reduceMotion = on;
    }
    // PlayAnimOnEnable reads this when its object is shown, so those animations follow the setting
    // from their next showing.
    ReducedMotion::Set(on);
}

void SettingsUI::toggle_LeftHanded(bool on) {
    if (leftHandedOn != nullptr) {
        leftHandedOn->SetIsOn(on);
    }
    if (Game* game = Game::instance) {
        game->PlayerData().playerSettings.leftHanded = on;
    }
    if (hudButtons != nullptr) {
        // Applying the same value twice does not flip the layout back, because SetMirrored ignores
        // repeats.
        hudButtons->SetMirrored(on);
    }
}

// Only the switch and the record change here; no other object is told.
void SettingsUI::toggle_Vibration(bool on) {
    if (vibrationOn != nullptr) {
        vibrationOn->SetIsOn(on);
    }
    if (Game* game = Game::instance) {
        game->PlayerData().playerSettings.vibration = on;
    }
}

void SettingsUI::button_BackToMenu() {
    GetGameObject().SetActive(false);
    // Falls back to gameUi when Open was given no screen. The pointer is then cleared, so a later
    // stay cannot return to an outdated screen.
    GameObject* back = runtime.openedFrom != nullptr ? runtime.openedFrom : gameUi;
    runtime.openedFrom = nullptr;
    if (back != nullptr) {
        back->SetActive(true);
    }
    if (Game* game = Game::instance) {
        // Saved on leaving rather than at each toggle.
        game->PlayerData().playerSettings.Save();
    }
}

void SettingsUI::button_PrivacyPolicy() {
    OpenPage(privacyPolicyAddress);
}

void SettingsUI::button_TermsOfServices() {
    OpenPage(termsOfServiceAddress);
}

void SettingsUI::button_RateUs() {
    OpenPage(storePageAddress);
}

void SettingsUI::Update() {
    if (!Input::BackKeyDown()) {
        return;
    }
    // The screen shown again must not take the same press as its own back.
    Input::UseBackKey();
    // With a popup open, back closes only that, and a further press leaves the settings.
    if (popups != nullptr && popups->HasCurrentPopup()) {
        popups->CloseCurrentPopup();
    } else {
        button_BackToMenu();
    }
}

void SettingsUI::OpenPage(const std::string& address) {
    if (browser != nullptr) {
        browser->OpenUrl(address);
    }
}

}  // namespace vistaloom
