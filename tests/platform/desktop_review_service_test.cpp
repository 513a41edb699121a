/*
 * Drives a review flow in two steps: a request hands out a ticket, and a launch spends that ticket
 * to show a card. A request completes on a later world frame, while pressing a card button
 * completes the launch within the press, so the tests step frames by hand between checks. The
 * browser is a fake that records the opened addresses. The layout test also sets the screen size
 * and bottom inset through static calls rather than on the fixture.
 */
#include "platform/desktop_review_service.hpp"

#include <gtest/gtest.h>

#include "engine/input/input_event.hpp"
#include "engine/input/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/safe_area.hpp"
#include "platform/fake_browser.hpp"

namespace vistaloom {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The settings point at the fixture's own browser, and service is a plain pointer that owns
// nothing; both stay valid for the length of a test because browser and world are members.
class DesktopReviewServiceTest : public ::testing::Test {
protected:
    DesktopReviewServiceTest() {
        DesktopReviewSettings settings;
        settings.browser = &browser;
        settings.storePageAddress = "https://example.test/store";
        service = &DesktopReviewService::Create(world, settings);
    }

    // A request, completed.
    std::optional<ReviewTicket> Ticket() {
        const auto request = service->RequestReviewFlow();
        EXPECT_FALSE(request->IsDone()) << "completes later, not within the call";
        world.Frame(FRAME);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), EReviewErrorCode::NoError);
        return request->Ticket();
    }

    FakeBrowser browser;
    World world;
    DesktopReviewService* service = nullptr;
};

TEST_F(DesktopReviewServiceTest, ALaunchShowsTheCardUntilNotNow) {
    const std::optional<ReviewTicket> ticket = Ticket();
    ASSERT_TRUE(ticket.has_value());
    const auto launch = service->LaunchReviewFlow(ticket);
    EXPECT_TRUE(service->CardShown());
    world.Frame(FRAME);
    EXPECT_FALSE(launch->IsDone()) << "done only when the card closes";
    service->NotNowButton().Press();
    EXPECT_FALSE(service->CardShown());
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), EReviewErrorCode::NoError);
    EXPECT_TRUE(browser.opened.empty());
}

TEST_F(DesktopReviewServiceTest, TheBackKeyClosesTheCardAndGoesNoFurther) {
    const auto launch = service->LaunchReviewFlow(Ticket());
    // The key is queued first and handled by the next frame; without that frame the card would
    // still be up.
    world.GetInput().Push(InputEvent::KeyDown(EKey::Escape));
    world.Frame(FRAME);
    EXPECT_FALSE(service->CardShown());
    EXPECT_TRUE(launch->IsDone());
    EXPECT_FALSE(world.GetInput().BackKeyDown()) << "used by the card";
}

TEST_F(DesktopReviewServiceTest, RateOpensTheStorePageAndCloses) {
    const auto launch = service->LaunchReviewFlow(Ticket());
    service->RateButton().Press();
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://example.test/store"});
    EXPECT_TRUE(launch->IsDone());
    EXPECT_FALSE(service->CardShown());
}

TEST_F(DesktopReviewServiceTest, ALaunchWithoutAFreshTicketFailsWithoutACard) {
    const std::optional<ReviewTicket> ticket = Ticket();
    const auto first = service->LaunchReviewFlow(ticket);
    // The card from the first launch is still shown. Ticket() runs a frame and yields a fresh
    // ticket, so the refusal can only come from the open card.
    const auto whileShown = service->LaunchReviewFlow(Ticket());
    service->NotNowButton().Press();
    // The card is closed by now, so this launch is refused for its ticket, which the first launch
    // used up.
    const auto usedAgain = service->LaunchReviewFlow(ticket);
    const auto none = service->LaunchReviewFlow(std::nullopt);
    EXPECT_FALSE(service->CardShown());
    // The errors are read only after a frame has given the refused launches time to complete.
    world.Frame(FRAME);
    EXPECT_EQ(whileShown->Error(), EReviewErrorCode::FlowInProgress);
    EXPECT_EQ(usedAgain->Error(), EReviewErrorCode::InvalidRequest);
    EXPECT_EQ(none->Error(), EReviewErrorCode::InvalidRequest);
    EXPECT_STREQ(ReviewErrorName(EReviewErrorCode::InvalidRequest), "InvalidRequest");
}

// A short landscape window under a tall banner (480 dpi): both buttons stay whole on screen and
// above the banner's strip.
TEST_F(DesktopReviewServiceTest, OnAShortScreenTheButtonsStayAboveTheBanner) {
    // With 150 of the 390 pixels under the banner, 240 remain for the card's buttons.
    constexpr glm::ivec2 SCREEN{844, 390};
    constexpr float BANNER = 150.0f;
    Screen::SetSize(SCREEN.x, SCREEN.y);
    SafeArea::SetBottomInset(BANNER);
    service->LaunchReviewFlow(Ticket());
    // Thirty frames of 1/60 s give half a second for the card to settle, with the layout redone
    // after each.
    for (int frame = 0; frame < 30; ++frame) {
        world.Frame(FRAME);
        Canvas::LayoutAll(world);
    }
    // Rects are in canvas units and the banner in screen pixels, so each edge is multiplied by
    // this factor before comparing. With y growing upwards, min.y is the lower edge and must clear
    // the banner, and max.y must stay within the screen height.
    const float scale = service->GetGameObject().GetComponent<Canvas>()->ScaleFactor();
    for (Button* button : {&service->RateButton(), &service->NotNowButton()}) {
        const UiRect rect = RectTransform::Of(button->GetGameObject()).Rect();
        EXPECT_GE(rect.min.y * scale, BANNER) << button->GetGameObject().Name();
        EXPECT_LE(rect.max.y * scale, static_cast<float>(SCREEN.y))
            << button->GetGameObject().Name();
    }
}

}  // namespace
}  // namespace vistaloom
