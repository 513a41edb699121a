#include <gtest/gtest.h>

#include "e2e/game_session.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_text.hpp"
#include "hud/share_button.hpp"
#include "platform/overlay_toast.hpp"
#include "platform/paths.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom::testing {
namespace {

class ShareTest : public GameSession {
protected:
    // The first picture after the lessons, won, with its win panel's buttons in place.
    void WinTheFirstPictureAfterTheLessons() {
        ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
        paths = &folders;
        StoreFirstThemeFinished(3);
        Launch();
        world->SetDrawHook([this](World& drawn) { GameScene::DrawFrame(drawn, *renderer); });
        PoseWon();
        for (int frame = 0; frame < 300 && !ShareButtonReady(); ++frame) {
            world->Frame(FRAME);
        }
        ASSERT_TRUE(ShareButtonReady());
        // Let the buttons' fade-in end, so the tap meets the button as a player's finger would.
        for (int frame = 0; frame < 120; ++frame) {
            world->Frame(FRAME);
        }
    }

    bool ShareButtonReady() const {
        const Button& button = *scene.hud.shareButton;
        return button.GetGameObject().ActiveInHierarchy() && button.IsInteractable();
    }

    std::string ShareIcon() const {
        return scene.hud.shareButton->GetGameObject().GetComponentInChildren<UiText>()->Text();
    }

    std::size_t Shares() const { return platform.shareSheet.Requests().size(); }

    Paths folders = Paths::UnderRoot(ScratchFolder());
};

TEST_F(ShareTest, ShareAnswersAtOnceAndASecondTapWhileItIsUnderWayDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstPictureAfterTheLessons());
    const std::string readyIcon = ShareIcon();

    // The tap's own frame shows the button busy; the slow work of the share starts after it.
    Tap(scene.hud.shareButton->GetGameObject());
    EXPECT_TRUE(scene.hud.share->IsBusy());
    EXPECT_FALSE(scene.hud.shareButton->IsInteractable());
    EXPECT_NE(ShareIcon(), readyIcon);
    EXPECT_EQ(Shares(), 0u);
    WritePng(OutputFile("share_under_way.png"), renderer->CaptureFrame());
    world->Frame(FRAME);
    EXPECT_EQ(Shares(), 1u);

    // Until the share sheet answers, further taps open nothing.
    Tap(scene.hud.shareButton->GetGameObject());
    Tap(scene.hud.shareButton->GetGameObject());
    world->Frame(FRAME);
    EXPECT_EQ(Shares(), 1u);
    EXPECT_TRUE(scene.hud.share->IsBusy());

    ASSERT_EQ(platform.shareSheet.Answer(EShareResult::Shared), 1);
    world->Frame(FRAME);
    EXPECT_FALSE(scene.hud.share->IsBusy());
    EXPECT_TRUE(scene.hud.shareButton->IsInteractable());
    EXPECT_EQ(ShareIcon(), readyIcon);
    ASSERT_NE(scene.toast, nullptr);
    EXPECT_EQ(scene.toast->Shown(), "picture shared");

    // Answered, the next tap shares again.
    Tap(scene.hud.shareButton->GetGameObject());
    world->Frame(FRAME);
    EXPECT_EQ(Shares(), 2u);
}

}  // namespace
}  // namespace vistaloom::testing
