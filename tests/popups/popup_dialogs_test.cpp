/*
 * Presses the buttons of the terms, hint and quit dialogs and checks what stays open, what is
 * reported and which callbacks run. SetUp fills in the terms template and calls the manager's
 * Init; each test then opens a popup and works on the opened instance. A close takes effect at the
 * end of a frame, so a test steps Frame() before it counts open popups. The fake browser and
 * analytics client record what the popups ask of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/analytics_wrapper.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_text.hpp"
#include "platform/fake_analytics_client.hpp"
#include "platform/fake_browser.hpp"
#include "popups/popup_fixture.hpp"

namespace vistaloom::testing {
namespace {

class PopupDialogsTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // PopupFixture registers the terms template first, so front() is the terms popup. With
        // another order there the cast gives null and the next line crashes.
        auto* terms = dynamic_cast<TermsOfUsePopup*>(manager->popupTemplates.front());
        terms->browser = &browser;
        terms->privacyPolicyAddress = "https://example.test/privacy";
        terms->termsOfServiceAddress = "https://example.test/terms";
        terms->dataProtectionAddress = "https://example.test/data";
        manager->Init();
        AnalyticsWrapper::Init(&analytics, 7);
    }
    void TearDown() override {
        // The wrapper is reached through static calls and outlives the test, while the client is a
        // member of this fixture, so the client is taken out before it is destroyed.
        AnalyticsWrapper::Init(nullptr, 0);
        PopupFixture::TearDown();
    }

    // Continue as the player sees it: drawn, clickable, and in which colour.
    static void ExpectContinue(const TermsOfUsePopup& popup, bool agreed) {
        EXPECT_EQ(popup.ContinueButton->Enabled(), agreed);
        EXPECT_EQ(popup.ContinueButton->targetGraphic->Enabled(), agreed);
        EXPECT_EQ(popup.ContinueButton->IsInteractable(), agreed);
        EXPECT_EQ(popup.ContinueText->Color(),
                  agreed ? TermsOfUsePopup::AGREED_TEXT : TermsOfUsePopup::DISAGREED_TEXT);
    }

    FakeBrowser browser;
    FakeAnalyticsClient analytics;
};

TEST_F(PopupDialogsTest, TermsContinueWorksOnlyWhileAgreed) {
    auto& terms = Open<TermsOfUsePopup>(EPopupId::TermsOfUse, 1.0f);
    ExpectContinue(terms, false);
    // Pressed while the toggle is still off: the count of 1 after the frame shows that nothing
    // closed.
    terms.ContinueButton->Press();
    Frame();
    EXPECT_EQ(manager->PopupsOpen(), 1) << "continue reacted before the player agreed";

    terms.agreeToggle->SetIsOn(true);
    ExpectContinue(terms, true);
    terms.agreeToggle->SetIsOn(false);
    ExpectContinue(terms, false);
    terms.agreeToggle->SetIsOn(true);

    terms.ContinueButton->Press();
    Frame();
    EXPECT_EQ(analytics.EventNames(), std::vector<std::string>{"terms_accepted"});
    EXPECT_EQ(manager->PopupsOpen(), 0);
    EXPECT_FALSE(Shown());
}

TEST_F(PopupDialogsTest, TermsLinksOpenTheirPagesAndKeepThePopup) {
    auto& terms = Open<TermsOfUsePopup>(EPopupId::TermsOfUse, 1.0f);
    terms.privacyPolicyButton->Press();
    terms.termsOfServicesButton->Press();
    terms.dataProtectionButton->Press();
    Frame();
    EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://example.test/privacy",
                                                        "https://example.test/terms",
                                                        "https://example.test/data"}));
    EXPECT_EQ(manager->PopupsOpen(), 1);
}

TEST_F(PopupDialogsTest, HintContinueRunsTheListenerBeforeClosing) {
    std::vector<int> openWhenContinued;
    // The listener notes how many popups are open when it runs, so the expected 1 proves that the
    // hint was still open at that moment.
    manager->OpenHintExplanation([&] { openWhenContinued.push_back(manager->PopupsOpen()); });
    auto* hint = dynamic_cast<HintAdPopup*>(manager->CurrentPopup());
    ASSERT_NE(hint, nullptr);
    hint->continueButton->Press();
    Frame();
    EXPECT_EQ(openWhenContinued, std::vector<int>{1});
    EXPECT_EQ(manager->PopupsOpen(), 0);
}

TEST_F(PopupDialogsTest, HintBackAndBackgroundCloseWithoutContinuing) {
    int continued = 0;
    manager->OpenHintExplanation([&] { ++continued; });
    dynamic_cast<HintAdPopup*>(manager->CurrentPopup())->backButton->Press();
    Frame();
    EXPECT_EQ(manager->PopupsOpen(), 0);
    manager->OpenHintExplanation([&] { ++continued; });
    manager->button_BackgroundClick();
    Frame();
    EXPECT_EQ(manager->PopupsOpen(), 0);
    EXPECT_EQ(continued, 0);
}

TEST_F(PopupDialogsTest, QuitEndsTheAppAndBackReturns) {
    int quits = 0;
    // Index 2 is the quit template, after terms and hint. The callback goes on the template, and
    // the popup opened from it has to carry it along.
    dynamic_cast<QuitPopup*>(manager->popupTemplates[2])->quit = [&quits] { ++quits; };
    auto& quit = Open<QuitPopup>(EPopupId::Quit, 0.6f);
    quit.backButton->Press();
    Frame();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(manager->PopupsOpen(), 0);

    // The quit callback runs inside Press(), so no frame is stepped before the check.
    Open<QuitPopup>(EPopupId::Quit, 0.6f).quitButton->Press();
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace vistaloom::testing
