// The overlay of a played picture: the completion bar (shown only once a hint is bought, until
// the next win), the win panel and its text, the next/restart button, the hint button and the
// buttons that lessons hide. The Game controller drives it through GameScreen.
//
// The scene sets every field; the HUD listens to the puzzle's completion from its first
// activation for the rest of the run, and the Game controller tells it of a win (OnWinHide).
#pragma once

#include <vector>

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"
#include "game/game_screen.hpp"

namespace vistaloom {

class Button;
class ButtonNext;
class Connectivity;
class GameObject;
class HintVideo;
class HudPopups;
class SettingsUI;
class Slider;
class Toast;
class UiText;

class GameUI : public Component, public GameScreen {
public:
    // Messages shown when a hint video did not pay.
    static constexpr const char* NO_ADS_MESSAGE = "No ads available";
    static constexpr const char* CONNECTION_FAILED_MESSAGE = "Connection failed.";
    // Background visibility of the quit question.
    static constexpr float QUIT_BACKGROUND = 0.6f;

    Slider* helperSlider = nullptr;
    GameObject* win = nullptr;
    UiText* winText = nullptr;
    ButtonNext* buttonNext = nullptr;
    std::vector<Button*> otherButtons;
    // The win panel's share button (one of otherButtons): not offered on the player's own
    // pictures, which never leave the device.
    Button* shareButton = nullptr;
    Button* hintButton = nullptr;
    // Seams: popups and the hint's video. Without popups the back key does nothing and the hint
    // video starts without an explanation; without a video service no hint is offered.
    HudPopups* popups = nullptr;
    // The settings screen the settings button opens (none: the button does nothing).
    SettingsUI* settingsUI = nullptr;
    HintVideo* hintVideo = nullptr;
    // Why a hint video did not pay is told in a toast (none: not told); without a connectivity
    // answer the connection counts as down.
    Toast* toast = nullptr;
    const Connectivity* connectivity = nullptr;

    ~GameUI() override;

    void Init(bool finishedArtwork) override;
    void SetTutorial(bool tutorialOn) override;
    void HideWinPanel() override;
    void SetShown(bool shown) override;

    // The hint button's click: explanation first (until it was seen), then the video.
    void button_HintButton();
    // The settings button's click: the settings screen replaces the HUD until its back.
    void button_Settings();
    // A win: the completion bar and the hint button go.
    void OnWinHide();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowAd();
    void OnHintRewarded(bool rewarded);
    void RemoveListeners();

    EventHandle rotationHandle = 0;
};

}  // namespace vistaloom
