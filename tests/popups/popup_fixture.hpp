// A popup manager in a stepped world with a template of each popup, built the way the scene
// builds them: each popup's buttons and toggle as children of its root, the templates on an
// inactive holder.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/world.hpp"
#include "engine/ui/ui_builder.hpp"
#include "popups/hide_banner_popup.hpp"
#include "popups/hint_ad_popup.hpp"
#include "popups/popup_manager.hpp"
#include "popups/quit_popup.hpp"
#include "popups/terms_of_use_popup.hpp"

namespace vistaloom::testing {

// Builds the templates but leaves manager->Init() to the derived fixture or the test, so that
// templates can still be changed or added before the manager takes them in.
class PopupFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        world = std::make_unique<World>();
        Canvas& canvas = UiBuilder::CreateCanvas(*world, "Canvas");
        GameObject& managerObject = world->CreateGameObject("Popups", &canvas.GetTransform());
        // Starts inactive, so Shown() is false until a popup opens.
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<PopupManager>();
        // A child of the manager, next to the opened popups; PopupManagerTest subtracts it when it
        // counts children.
        manager->background =
            &UiBuilder::CreateBlocker(managerObject.GetTransform(), "Background", Style::DIM);

        GameObject& holder = world->CreateGameObject("Templates", &canvas.GetTransform());
        holder.SetActive(false);
        Transform& at = holder.GetTransform();

        // The order of the Template calls is the order in popupTemplates: terms 0, hint 1, quit 2,
        // banner 3. PopupDialogsTest picks templates by position, so a new one belongs at the end.
        auto& terms = Template<TermsOfUsePopup>(at, EPopupId::TermsOfUse);
        terms.ContinueButton = &UiBuilder::CreateButton(terms.GetTransform(), "Continue", "Go");
        terms.ContinueText =
            terms.ContinueButton->GetGameObject().GetComponentInChildren<UiText>(true);
        terms.agreeToggle = &UiBuilder::CreateSwitch(terms.GetTransform(), "Agree", false);
        terms.privacyPolicyButton = &UiBuilder::CreateButton(terms.GetTransform(), "Privacy", "P");
        terms.termsOfServicesButton = &UiBuilder::CreateButton(terms.GetTransform(), "Terms", "T");
        terms.dataProtectionButton = &UiBuilder::CreateButton(terms.GetTransform(), "Data", "D");

        auto& hint = Template<HintAdPopup>(at, EPopupId::HintExplanation);
        hint.continueButton = &UiBuilder::CreateButton(hint.GetTransform(), "Continue", "Go");
        hint.backButton = &UiBuilder::CreateButton(hint.GetTransform(), "Back", "Back");

        auto& quit = Template<QuitPopup>(at, EPopupId::Quit);
        quit.quitButton = &UiBuilder::CreateButton(quit.GetTransform(), "Quit", "Quit");
        quit.backButton = &UiBuilder::CreateButton(quit.GetTransform(), "Back", "Back");

        Template<HideBannerPopup>(at, EPopupId::HideBanner);
    }

    // The manager and the popups go with the world, so manager must not be used after this call.
    void TearDown() override { world.reset(); }

    // Registers the new popup without looking for a repeated id; Init is what throws on one.
    template <class Popup>
    Popup& Template(Transform& holder, EPopupId id) {
        Popup& popup = world->CreateGameObject("Popup", &holder).AddComponent<Popup>();
        popup.popupId = id;
        manager->popupTemplates.push_back(&popup);
        return popup;
    }

    // visibility ends up as the alpha of the manager's background. The cast checks that the id
    // gave a popup of the expected type.
    template <class Popup>
    Popup& Open(EPopupId id, float visibility) {
        auto* popup = dynamic_cast<Popup*>(manager->OpenPopup(id, visibility));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    // One frame: destroys asked for in this frame take effect.
    void Frame() { world->Frame(FRAME); }

    // The manager switches its own object on and off with its popups, so this flag tells whether
    // any is on screen.
    bool Shown() const { return manager->GetGameObject().ActiveSelf(); }

    std::unique_ptr<World> world;
    PopupManager* manager = nullptr;
};

}  // namespace vistaloom::testing
