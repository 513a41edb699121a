// The terms of use every player accepts once per terms version. Continue stays grey and inert
// until the agree toggle is on; it then sends "terms_accepted", stores the accepted version and
// closes the popup. Neither the back key nor a background tap closes it. The three link buttons
// open the legal pages in the browser and leave the popup open. When it goes, the lesson stroke
// is shown at once (a new player sees how to play right after accepting).
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "popups/popup_base.hpp"

namespace vistaloom {

class Browser;
class Button;
class Toggle;
class UiText;

class TermsOfUsePopup : public Cloneable<TermsOfUsePopup, PopupBase> {
public:
    static constexpr const char* TERMS_ACCEPTED_EVENT = "terms_accepted";
    static constexpr glm::vec4 AGREED_TEXT{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 DISAGREED_TEXT{0.5f, 0.5f, 0.5f, 1.0f};

    // Widgets of the template (remapped to the copy's own).
    Button* ContinueButton = nullptr;
    UiText* ContinueText = nullptr;
    Toggle* agreeToggle = nullptr;
    Button* privacyPolicyButton = nullptr;
    Button* termsOfServicesButton = nullptr;
    Button* dataProtectionButton = nullptr;
    // Where the links open, and their addresses (settings).
    Browser* browser = nullptr;
    std::string privacyPolicyAddress;
    std::string termsOfServiceAddress;
    std::string dataProtectionAddress;

    // Continue's background and clicks on exactly when `value`; its text white or grey.
    void toggle_Agree(bool value);
    void button_PrivacyPolicy();
    void button_TermsOfServices();
    void button_DataProtection();
    // Reports and stores the acceptance, then closes the popup.
    void button_Continue();

protected:
    void Awake() override;
    void OnCloned(const CloneMap& map) override;
    // Shows the lesson stroke, then announces OnDestroyCall.
    void OnDestroy() override;

private:
    void Open(const std::string& address);
};

}  // namespace vistaloom
