/*
 * Drives the HUD over a played picture from three sides: the controller's calls, button clicks and
 * the back key. A hint runs from button_HintButton through an optional explanation to ShowAd, and
 * the video's answer arrives in OnHintRewarded, which reveals the completion bar. Game::instance
 * is looked up at each use and may be null.
 */
#include "hud/game_ui.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/game.hpp"
#include "hud/button_next.hpp"
#include "hud/hint_video.hpp"
#include "hud/hud_popups.hpp"
#include "hud/settings_ui.hpp"
#include "platform/connectivity.hpp"
#include "platform/toast.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {

namespace {

void SetObjectActive(Component* component, bool active) {
    if (component != nullptr) {
        component->GetGameObject().SetActive(active);
    }
}

}  // namespace

GameUI::~GameUI() {
    RemoveListeners();
}

void GameUI::Awake() {
    // The bar is fed while hidden too, so it already holds the latest reported completion when a
    // hint reveals it.
    rotationHandle = PlayerInputs::OnRotationChange.Add([this](float completion) {
        if (helperSlider != nullptr) {
            helperSlider->SetValue(completion);
        }
    });
}

void GameUI::OnDestroy() {
    RemoveListeners();
}

void GameUI::RemoveListeners() {
    // The listener captures this and the event is static, so it must be gone before the HUD is
    // destroyed; OnDestroy and the destructor both come here.
    PlayerInputs::OnRotationChange.Remove(rotationHandle);
    rotationHandle = 0;
}

void GameUI::Update() {
    if (!Input::BackKeyDown() || popups == nullptr) {
        return;
    }
    // Back closes an open popup first; the quit question needs a press with none open.
    if (popups->HasCurrentPopup()) {
        popups->CloseCurrentPopup();
    } else {
        popups->OpenQuit(QUIT_BACKGROUND);
    }
}

void GameUI::Init(bool finishedArtwork) {
    const Game* game = Game::instance;
    const int finished = game != nullptr ? game->PlayerData().finishedCount : 0;
    // A hint is offered only where a video can pay for it.
    SetObjectActive(hintButton, !finishedArtwork && finished > 2 && hintVideo != nullptr);
    if (buttonNext != nullptr) {
        buttonNext->Set(finishedArtwork);
    }
    SetObjectActive(winText, !finishedArtwork);
    if (game != nullptr) {
        // SetTutorial also switches this button when it is listed in otherButtons, so the later of
        // the two calls decides whether it shows.
        SetObjectActive(shareButton, !game->PlaysOwnPicture() && !game->Tutorial());
    }
}

void GameUI::SetTutorial(bool tutorialOn) {
    for (Button* button : otherButtons) {
        SetObjectActive(button, !tutorialOn);
    }
}

void GameUI::HideWinPanel() {
    if (win != nullptr) {
        win->SetActive(false);
    }
}

void GameUI::SetShown(bool shown) {
    GetGameObject().SetActive(shown);
}

void GameUI::button_HintButton() {
    const Game* game = Game::instance;
    const bool explained = game != nullptr && game->PlayerData().hintExplained;
    if (explained || popups == nullptr) {
        ShowAd();
        return;
    }
    popups->OpenHintExplanation([this] { ShowAd(); });
}

void GameUI::button_Settings() {
    if (settingsUI == nullptr) {
        return;
    }
    // Open gets this object so that leaving the settings can show the HUD again.
    settingsUI->Open(&GetGameObject());
    GetGameObject().SetActive(false);
}

void GameUI::ShowAd() {
    if (hintVideo != nullptr) {
        hintVideo->Show([this](bool rewarded) { OnHintRewarded(rewarded); });
    }
}

void GameUI::OnHintRewarded(bool rewarded) {
    // Without a reward nothing is counted and the hint button stays, so another try is possible.
    if (!rewarded) {
        if (toast != nullptr) {
            const bool online = connectivity != nullptr && connectivity->IsInternetAvailable();
            toast->Show(online ? NO_ADS_MESSAGE : CONNECTION_FAILED_MESSAGE);
        }
        return;
    }
    if (Game* game = Game::instance) {
        PlayerStats& stats = game->PlayerData().playerStats;
        stats.SetHintAdsCount(stats.HintAdsCount() + 1);
    }
    SetObjectActive(helperSlider, true);
    SetObjectActive(hintButton, false);
}

void GameUI::OnWinHide() {
    SetObjectActive(helperSlider, false);
    SetObjectActive(hintButton, false);
}

}  // namespace vistaloom
