/*
 * Runs a PopupManager through short scripts of opens, closes and background taps and checks the
 * state they leave. FollowsTheSteps plays the steps of one ManagerCase with a frame after each, so
 * that a deferred destroy lands before the next step. The tests after the table cover what it
 * cannot express: the moment between a close and the frame end, a repeated template id and an id
 * without a template.
 */
#include "popups/popup_manager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/ui_image.hpp"
#include "popups/popup_base.hpp"
#include "popups/popup_fixture.hpp"
#include "support/log_capture.hpp"

namespace vistaloom::testing {
namespace {

enum class EAction { Open, CloseCurrent, TapBackground };

// id and visibility matter only for Open; the test does not read them for the other two actions.
struct Step {
    EAction action;
    EPopupId id = EPopupId::Quit;
    float visibility = 0.0f;
};

Step Open(EPopupId id, float visibility) {
    return {EAction::Open, id, visibility};
}
const Step CLOSE_CURRENT{EAction::CloseCurrent};
const Step TAP_BACKGROUND{EAction::TapBackground};

struct ManagerCase {
    // Becomes part of the generated test's name, so it has to be unique and free of spaces and
    // punctuation.
    std::string name;
    std::vector<Step> steps;
    int popupsOpen;
    std::optional<EPopupId> current;  // none: absent
    float alpha;                      // checked while shown
    std::size_t backgroundListeners;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ManagerCase. Without it a failure prints the raw bytes of the struct.
void PrintTo(const ManagerCase& c, std::ostream* out) {
    *out << c.name;
}

class PopupManagerTest : public PopupFixture, public ::testing::WithParamInterface<ManagerCase> {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        manager->Init();
    }
};

TEST_P(PopupManagerTest, FollowsTheSteps) {
    const ManagerCase& c = GetParam();
    for (const Step& step : c.steps) {
        switch (step.action) {
            case EAction::Open:
                ASSERT_NE(manager->OpenPopup(step.id, step.visibility), nullptr);
                break;
            case EAction::CloseCurrent:
                manager->CloseCurrentPopup();
                break;
            case EAction::TapBackground:
                manager->button_BackgroundClick();
                break;
        }
        Frame();
    }
    EXPECT_EQ(manager->PopupsOpen(), c.popupsOpen);
    EXPECT_EQ(Shown(), c.popupsOpen > 0);
    if (c.current) {
        ASSERT_NE(manager->CurrentPopup(), nullptr);
        EXPECT_EQ(manager->CurrentPopup()->popupId, *c.current);
    } else {
        EXPECT_EQ(manager->CurrentPopup(), nullptr);
    }
    EXPECT_EQ(manager->HasCurrentPopup(), c.current.has_value());
    if (c.popupsOpen > 0) {
        EXPECT_FLOAT_EQ(manager->background->Alpha(), c.alpha);
    }
    // The event is static and shared by all managers, so listeners left by an earlier case would
    // show in this count.
    EXPECT_EQ(PopupManager::OnBackgroundClick.Count(), c.backgroundListeners);
    // Popups are parented to the manager beside its background: with two open it has 3 children,
    // and 3 - 1 = 2.
    EXPECT_EQ(static_cast<int>(manager->GetTransform().ChildCount()) - 1, c.popupsOpen)
        << "children besides the background";
}

// Alpha and current popup follow the newest opening and do not fall back to the older popup when
// the newer one goes. Opening Quit at 0.6 and HideBanner at 0.3, then closing, leaves Quit open
// with alpha 0.3, no current popup and both listeners. That is also why the second close over the
// terms does nothing. The terms popup adds no listener, so a tap cannot reach it. The listener
// count drops to 0 once the last popup is gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupManagerTest,
    ::testing::Values(
        ManagerCase{
            "QuitOpensOverSixTenths", {Open(EPopupId::Quit, 0.6f)}, 1, EPopupId::Quit, 0.6f, 1},
        ManagerCase{"SecondBackClosesQuitAndHides",
                    {Open(EPopupId::Quit, 0.6f), CLOSE_CURRENT},
                    0,
                    std::nullopt,
                    0.0f,
                    0},
        ManagerCase{"BackLeavesTheTerms",
                    {Open(EPopupId::TermsOfUse, 1.0f), CLOSE_CURRENT},
                    1,
                    EPopupId::TermsOfUse,
                    1.0f,
                    0},
        ManagerCase{"TapLeavesTheTerms",
                    {Open(EPopupId::TermsOfUse, 1.0f), TAP_BACKGROUND},
                    1,
                    EPopupId::TermsOfUse,
                    1.0f,
                    0},
        ManagerCase{"TapClosesTheTransparentHint",
                    {Open(EPopupId::HintExplanation, 0.0f), TAP_BACKGROUND},
                    0,
                    std::nullopt,
                    0.0f,
                    0},
        ManagerCase{"NewerPopupSetsTheAlpha",
                    {Open(EPopupId::Quit, 0.6f), Open(EPopupId::HintExplanation, 0.0f)},
                    2,
                    EPopupId::HintExplanation,
                    0.0f,
                    2},
        ManagerCase{"TapClosesEveryClosablePopup",
                    {Open(EPopupId::Quit, 0.6f), Open(EPopupId::HideBanner, 0.3f), TAP_BACKGROUND},
                    0,
                    std::nullopt,
                    0.0f,
                    0},
        ManagerCase{"OlderPopupIsNotCurrentAndTheGoneOnesListenerStays",
                    {Open(EPopupId::Quit, 0.6f), Open(EPopupId::HideBanner, 0.3f), CLOSE_CURRENT},
                    1,
                    std::nullopt,
                    0.3f,
                    2},
        ManagerCase{"GoneListenerDoesNothingAtTheNextTap",
                    {Open(EPopupId::Quit, 0.6f), Open(EPopupId::HideBanner, 0.3f), CLOSE_CURRENT,
                     TAP_BACKGROUND},
                    0,
                    std::nullopt,
                    0.0f,
                    0},
        ManagerCase{"BackOverTheTermsClosesOnlyTheNewer",
                    {Open(EPopupId::TermsOfUse, 1.0f), Open(EPopupId::Quit, 0.6f), CLOSE_CURRENT,
                     CLOSE_CURRENT},
                    1,
                    std::nullopt,
                    0.6f,
                    1},
        ManagerCase{"NextPopupStartsWithOnlyItsOwnListener",
                    {Open(EPopupId::Quit, 0.6f), Open(EPopupId::HideBanner, 0.3f), TAP_BACKGROUND,
                     Open(EPopupId::HintExplanation, 0.0f)},
                    1,
                    EPopupId::HintExplanation,
                    0.0f,
                    1}),
    [](const ::testing::TestParamInfo<ManagerCase>& param) { return param.param.name; });

TEST_F(PopupFixture, ClosingCountsAsAbsentAtOnceAndGoesAtTheFrameEnd) {
    manager->Init();
    manager->OpenPopup(EPopupId::Quit, 0.6f);
    manager->CloseCurrentPopup();
    // The close only marks the popup and asks for its destruction: it stops being current at once,
    // but PopupsOpen() still counts it until the frame ends.
    EXPECT_FALSE(manager->HasCurrentPopup());
    EXPECT_EQ(manager->PopupsOpen(), 1);
    Frame();
    EXPECT_EQ(manager->PopupsOpen(), 0);
    EXPECT_FALSE(Shown());
}

TEST_F(PopupFixture, RepeatedTemplateIdFailsAtInit) {
    // The fixture already registered a Quit template, so this is the second with that id. It has
    // to come before Init, which does the check.
    Template<QuitPopup>(manager->GetTransform(), EPopupId::Quit);
    try {
        manager->Init();
        FAIL() << "Init accepted two templates with one id";
    } catch (const std::logic_error& error) {
        // The message carries the enum's number, 3 for Quit, so renumbering EPopupId breaks this
        // check.
        EXPECT_NE(std::string(error.what()).find("popup id 3"), std::string::npos) << error.what();
    }
}

TEST_F(PopupFixture, IdWithoutTemplateIsLoggedAndOpensNothing) {
    manager->Init();
    LogCapture log;
    // The fixture builds no RateUs template, so the lookup fails: the caller gets null and a log
    // line, and the manager stays hidden.
    EXPECT_EQ(manager->OpenPopup(EPopupId::RateUs, 0.5f), nullptr);
    EXPECT_TRUE(log.Contains("no template for popup id 4"));
    EXPECT_EQ(manager->PopupsOpen(), 0);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace vistaloom::testing
