// Every popup of the game, opened over the game screen at each screen shape from 4:3 to 21:9,
// portrait and landscape: the card lies wholly on screen, every text is drawn large enough to
// read, and every control is large enough to hit with a finger. The frames are saved so a person
// can look at them.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game_session.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_text.hpp"
#include "popups/popup_base.hpp"
#include "popups/popup_manager.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom::testing {
namespace {

constexpr float SHOW_SECONDS = 0.4f;
// Smallest drawn text and control, as fractions of the screen's short side.
constexpr float MIN_TEXT = 0.016f;
constexpr float MIN_CONTROL = 0.06f;

struct Shown {
    EPopupId id;
    float visibility;
    const char* name;
};

class PopupLayoutTest : public GameSession, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void Show(const Shown& popup) {
        PopupManager& manager = *scene.popups.manager;
        PopupBase* opened = manager.OpenPopup(popup.id, popup.visibility);
        ASSERT_NE(opened, nullptr);
        for (float t = 0.0f; t < SHOW_SECONDS; t += FRAME) {
            world->Frame(FRAME);
        }
        const glm::ivec2 screen = GetParam();
        GameScene::DrawFrame(*world, *renderer);
        WritePng(OutputFile(std::string("popup_") + popup.name + "_" + std::to_string(screen.x) +
                            "x" + std::to_string(screen.y) + ".png"),
                 renderer->CaptureFrame());
        ExpectReadable(*opened, screen);
        manager.CloseCurrentPopup();
        world->Frame(FRAME);
    }

    void ExpectReadable(PopupBase& popup, glm::ivec2 screen) {
        const float scale = scene.popups.canvas->ScaleFactor();
        const float shortSide = static_cast<float>(std::min(screen.x, screen.y));
        const UiRect card =
            RectTransform::Of(popup.GetTransform().GetChild(0)->GetGameObject()).Rect();
        EXPECT_GE(card.min.x * scale, 0.0f);
        EXPECT_GE(card.min.y * scale, 0.0f);
        EXPECT_LE(card.max.x * scale, static_cast<float>(screen.x));
        EXPECT_LE(card.max.y * scale, static_cast<float>(screen.y)) << "card top off screen";
        for (const UiText* text : popup.GetGameObject().GetComponentsInChildren<UiText>()) {
            if (text->font != nullptr && text->Text().size() > 3) {
                const glm::vec2 box = RectTransform::Of(text->GetGameObject()).Rect().Size();
                EXPECT_GE(text->FittedSize(box) * scale, MIN_TEXT * shortSide)
                    << "\"" << text->Text() << "\" too small";
            }
        }
        for (const Selectable* control :
             popup.GetGameObject().GetComponentsInChildren<Selectable>()) {
            const glm::vec2 size = RectTransform::Of(control->GetGameObject()).Rect().Size();
            EXPECT_GE(std::min(size.x, size.y) * scale, MIN_CONTROL * shortSide)
                << control->GetGameObject().Name() << " too small to hit";
        }
    }
};

TEST_P(PopupLayoutTest, EveryPopupFitsTheScreenAndReadsAndTaps) {
    const glm::ivec2 screen = GetParam();
    Screen::SetSize(screen.x, screen.y);
    StartGl(screen);
    platform.preferences.SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
    Launch();
    Show({EPopupId::Quit, 0.6f, "quit"});
    Show({EPopupId::HintExplanation, 0.0f, "hint"});
    Show({EPopupId::HideBanner, 0.6f, "banner"});
    Show({EPopupId::TermsOfUse, 1.0f, "terms"});
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupLayoutTest,
                         ::testing::Values(glm::ivec2(768, 1024), glm::ivec2(540, 960),
                                           glm::ivec2(1080, 2400), glm::ivec2(1080, 2520),
                                           glm::ivec2(1024, 768), glm::ivec2(1920, 1080),
                                           glm::ivec2(2400, 1080), glm::ivec2(2520, 1080)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace vistaloom::testing
