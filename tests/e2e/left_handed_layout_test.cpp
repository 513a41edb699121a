// The HUD for a left-handed player at 4:3 and 20:9, portrait and landscape, under an advert
// banner: every button of the game screen and the win panel is the right-handed layout's
// reflected left to right, lies wholly on screen above the banner, and touches no other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/house_ad_creatives.hpp"
#include "e2e/game_session.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/safe_area.hpp"
#include "game/game.hpp"
#include "hud/game_ui.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom::testing {
namespace {

class LeftHandedLayoutTest : public GameSession, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // A player past the lessons, so the win panel shows all its buttons.
    void StoreLessonsDone(bool leftHanded) {
        StoreFirstThemeFinished(3);
        platform.preferences.SetInt(Game::THEME_KEY, 0);
        platform.preferences.SetInt(Game::PICTURE_KEY, 2);
        platform.preferences.SetInt(PreferenceKeys::LEFT_HANDED, leftHanded ? 1 : 0);
    }

    // Screen rectangles, pixels, of the HUD's buttons with the win panel up, in one order.
    std::vector<UiRect> ButtonsOfAWin(bool leftHanded) {
        const glm::ivec2 screen = GetParam();
        StoreLessonsDone(leftHanded);
        world.reset();
        Screen::SetSize(screen.x, screen.y);
        HouseAdSettings adverts;
        adverts.creatives = HouseAdCreatives::From(Configs::SortedThemeConfigs());
        houseAds = adverts;
        Launch();
        PoseWon();
        for (float t = 0.0f; t < 3.0f; t += FRAME) {
            world->Frame(FRAME);
        }
        EXPECT_TRUE(scene.hud.winPanel->ActiveInHierarchy());
        EXPECT_GT(SafeArea::BottomInset(), 0.0f) << "the banner is up";
        banner = SafeArea::BottomInset();
        // The hint is offered only with a video to pay for it; shown here to place it too.
        scene.hud.gameUi->hintButton->GetGameObject().SetActive(true);
        Canvas::LayoutAll(*world);
        std::vector<UiRect> rects;
        const float scale = scene.hud.canvas->ScaleFactor();
        for (const Button* button : Buttons()) {
            const UiRect rect = RectTransform::Of(button->GetGameObject()).Rect();
            rects.push_back({rect.min * scale, rect.max * scale});
        }
        return rects;
    }

    std::vector<const Button*> Buttons() const {
        return {scene.hud.galleryButton, scene.hud.settingsButton, scene.hud.gameUi->hintButton,
                scene.hud.restartButton, scene.hud.shareButton,    scene.hud.buttonNext->button};
    }

    // Pixels the advert banner keeps at the bottom.
    float banner = 0.0f;
};

TEST_P(LeftHandedLayoutTest, TheButtonsAreMirroredOnScreenAboveTheBannerAndApart) {
    const glm::ivec2 screen = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartGl(screen));
    const std::vector<UiRect> right = ButtonsOfAWin(false);
    const std::vector<UiRect> left = ButtonsOfAWin(true);
    GameScene::DrawFrame(*world, *renderer);
    WritePng(OutputFile("hud_left_handed_" + std::to_string(screen.x) + "x" +
                        std::to_string(screen.y) + ".png"),
             renderer->CaptureFrame());

    const std::vector<const Button*> buttons = Buttons();
    const float width = static_cast<float>(screen.x);
    for (std::size_t i = 0; i < left.size(); ++i) {
        const std::string name = buttons[i]->GetGameObject().Name();
        EXPECT_NEAR(left[i].min.x, width - right[i].max.x, 0.5f) << name << " mirrored";
        EXPECT_NEAR(left[i].min.y, right[i].min.y, 0.5f) << name << " at the same height";
        EXPECT_GE(left[i].min.x, -0.5f) << name;
        EXPECT_LE(left[i].max.x, width + 0.5f) << name;
        EXPECT_GE(left[i].min.y, banner - 0.5f) << name << " clear of the banner";
        EXPECT_LE(left[i].max.y, static_cast<float>(screen.y) + 0.5f) << name;
        for (std::size_t j = i + 1; j < left.size(); ++j) {
            const glm::vec2 overlap = left[i].Intersect(left[j]).Size();
            EXPECT_LE(overlap.x * overlap.y, 0.0f)
                << name << " touches " << buttons[j]->GetGameObject().Name();
        }
    }
    EXPECT_GT(left[0].min.x, width * 0.5f) << "the gallery button moved to the right";
    EXPECT_LT(left[1].max.x, width * 0.5f) << "the settings button moved to the left";
}

INSTANTIATE_TEST_SUITE_P(Screens, LeftHandedLayoutTest,
                         ::testing::Values(glm::ivec2(768, 1024), glm::ivec2(1024, 768),
                                           glm::ivec2(1080, 2400), glm::ivec2(2400, 1080)));

}  // namespace
}  // namespace vistaloom::testing
