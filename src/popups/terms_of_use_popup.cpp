/*
 * Holds the player at the terms until the toggle enables Continue. Awake starts from the disabled
 * state and wires the widgets; toggle_Agree switches the button and its look together. Accepting
 * records the event and the acceptance before closing, and destruction then starts the tutorial
 * trail.
 */
#include "popups/terms_of_use_popup.hpp"

#include "analytics/analytics_wrapper.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/game.hpp"
#include "platform/browser.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {

void TermsOfUsePopup::Awake() {
    // Sets the refused look and disables Continue whatever the template shows, before the toggle
    // can report a change.
    toggle_Agree(false);
    if (agreeToggle != nullptr) {
        agreeToggle->onValueChanged.Add([this](bool value) { toggle_Agree(value); });
    }
    if (ContinueButton != nullptr) {
        ContinueButton->onClick.Add([this] { button_Continue(); });
    }
    if (privacyPolicyButton != nullptr) {
        privacyPolicyButton->onClick.Add([this] { button_PrivacyPolicy(); });
    }
    if (termsOfServicesButton != nullptr) {
        termsOfServicesButton->onClick.Add([this] { button_TermsOfServices(); });
    }
    if (dataProtectionButton != nullptr) {
        dataProtectionButton->onClick.Add([this] { button_DataProtection(); });
    }
}

// All six widget pointers need remapping, or the copy would listen to and recolour the template's
// widgets. A new widget field needs its own line here.
void TermsOfUsePopup::OnCloned(const CloneMap& map) {
    ContinueButton = map.Remap(ContinueButton);
    ContinueText = map.Remap(ContinueText);
    agreeToggle = map.Remap(agreeToggle);
    privacyPolicyButton = map.Remap(privacyPolicyButton);
    termsOfServicesButton = map.Remap(termsOfServicesButton);
    dataProtectionButton = map.Remap(dataProtectionButton);
}

void TermsOfUsePopup::toggle_Agree(bool value) {
    if (ContinueButton != nullptr) {
        if (ContinueButton->targetGraphic != nullptr) {
            ContinueButton->targetGraphic->SetEnabled(value);
        }
        ContinueButton->SetEnabled(value);
    }
    if (ContinueText != nullptr) {
        ContinueText->SetColor(value ? AGREED_TEXT : DISAGREED_TEXT);
    }
}

void TermsOfUsePopup::button_PrivacyPolicy() {
    Open(privacyPolicyAddress);
}

void TermsOfUsePopup::button_TermsOfServices() {
    Open(termsOfServiceAddress);
}

void TermsOfUsePopup::button_DataProtection() {
    Open(dataProtectionAddress);
}

// The toggle is not checked again here; the disabled button is what holds the player back.
void TermsOfUsePopup::button_Continue() {
    AnalyticsWrapper::Track(TERMS_ACCEPTED_EVENT);
    if (Game* game = Game::instance) {
        game->PlayerData().TermsAccepted();
    }
    Close();
}

void TermsOfUsePopup::OnDestroy() {
    const Game* game = Game::instance;
    if (game != nullptr && game->playerInputs != nullptr) {
        game->playerInputs->MoveTutorialTrail();
    }
    // This override replaces the base hook, so the base must be called: it announces
    // OnDestroyCall, and without that the popup manager's count would never return to 0 and the
    // background would stay.
    PopupBase::OnDestroy();
}

void TermsOfUsePopup::Open(const std::string& address) {
    // Without a browser the link buttons do nothing.
    if (browser != nullptr) {
        browser->OpenUrl(address);
    }
}

}  // namespace vistaloom
