// The settings screen: the sound-effect and music switches, the comfort settings (turning
// sensitivity, reduced motion, left-handed HUD, vibration on a win where the device can), the
// version line, the privacy policy, terms of
// service and store page in the browser, and back. It is opened from the game screen or the
// gallery, which hide themselves, and back returns to the screen it was opened from. A switch takes
// effect at once; the switches are saved only on back (or the back key), so leaving the app from
// this screen keeps the stored values as they were.
//
// The scene sets the fields; the Game controller calls Init once at creation, after the player
// record is loaded, which applies the stored switches to the sound output.
#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "game/settings_screen.hpp"

namespace vistaloom {

class Browser;
class Button;
class GameObject;
class HudPopups;
class MirroredLayout;
class PlayerInputs;
class ScrollRect;
class SoundSwitches;
class StepPicker;
class Toggle;
class UiText;

class SettingsUI : public Cloneable<SettingsUI>, public SettingsScreen {
public:
    // The screen back returns to when the opener named none (the game screen's object).
    GameObject* gameUi = nullptr;
    SoundSwitches* soundManager = nullptr;
    // The scrolling list of rows; back at its top each time the screen opens.
    ScrollRect* rows = nullptr;
    Toggle* soundOn = nullptr;
    Toggle* musicOn = nullptr;
    // The turning sensitivity's steps, and the puzzle they apply to.
    StepPicker* turnSensitivity = nullptr;
    PlayerInputs* playerInputs = nullptr;
    Toggle* reduceMotionOn = nullptr;
    // The HUD's buttons, mirrored for a left-handed player.
    Toggle* leftHandedOn = nullptr;
    MirroredLayout* hudButtons = nullptr;
    // Only on a device that can buzz (null: no switch).
    Toggle* vibrationOn = nullptr;
    UiText* versionText = nullptr;
    Button* backButton = nullptr;
    Button* privacyPolicyButton = nullptr;
    Button* termsOfServicesButton = nullptr;
    Button* rateUsButton = nullptr;
    // The back key closes a popup first, when one is open (none: back only).
    HudPopups* popups = nullptr;
    // Where the page buttons open, and their addresses (settings).
    Browser* browser = nullptr;
    std::string privacyPolicyAddress;
    std::string termsOfServiceAddress;
    std::string storePageAddress;
    // The build's version number, first in the version line.
    int appVersion = 0;

    // "ver. <appVersion>.<secondsBetweenAds>.<hoursBetweenNotifications>" of the values now.
    std::string VersionLine() const;

    // The turning sensitivity's steps offered, slowest first.
    static constexpr float TURN_SENSITIVITY_STEPS[] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f};

    // Applies the stored settings: music, sound, then the comfort settings.
    void Init() override;
    // Shows the screen; back shows `openedFrom` again (null: the game screen).
    void Open(GameObject* openedFrom);

    void toggle_Music(bool on);
    void toggle_Sound(bool on);
    // Sets how far a drag turns the picture, a factor of the standard turn.
    void toggle_TurnSensitivity(float factor);
    // Leaves the decorations' motion out (ReducedMotion), so screens and the win fade only.
    void toggle_ReduceMotion(bool on);
    // Mirrors the HUD's buttons left to right (on) or puts them back.
    void toggle_LeftHanded(bool on);
    // Lets a win buzz the device (WinVibration reads the setting at each win).
    void toggle_Vibration(bool on);
    // Hides the screen, shows the one it was opened from and saves the switches.
    void button_BackToMenu();
    void button_PrivacyPolicy();
    void button_TermsOfServices();
    void button_RateUs();

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

private:
    void OpenPage(const std::string& address);

    struct Runtime {
        GameObject* openedFrom = nullptr;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
