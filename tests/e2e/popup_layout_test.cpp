// Every popup of the game and the settings screen, at each screen shape from 4:3 to 21:9,
// portrait and landscape: what they show lies wholly on screen, every text is drawn large enough
// to read, and every control is large enough to hit with a finger. The frames are saved so a person
// can look at them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/game_session.hpp"
#include "engine/input/input_event.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_text.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "hud/game_ui.hpp"
#include "hud/settings_ui.hpp"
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
    // Draws the frame and saves it as <name>_<screen>.png.
    void Capture(const std::string& name) {
        const glm::ivec2 screen = GetParam();
        GameScene::DrawFrame(*world, *renderer);
        WritePng(OutputFile(name + "_" + std::to_string(screen.x) + "x" + std::to_string(screen.y) +
                            ".png"),
                 renderer->CaptureFrame());
    }

    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds; t += FRAME) {
            world->Frame(FRAME);
        }
    }

    void Show(const Shown& popup) {
        PopupManager& manager = *scene.popups.manager;
        PopupBase* opened = manager.OpenPopup(popup.id, popup.visibility);
        ASSERT_NE(opened, nullptr);
        Wait(SHOW_SECONDS);
        Capture(std::string("popup_") + popup.name);
        ExpectReadable(opened->GetTransform().GetChild(0)->GetGameObject(),
                       scene.popups.canvas->ScaleFactor());
        manager.CloseCurrentPopup();
        world->Frame(FRAME);
    }

    // Everything under `root` lies on screen, reads and takes a finger. Inside a scrolling
    // `list`, only what lies wholly in its view is looked at, and the controls looked at are
    // added to `inView`. A scroll bar only shows where the list is; the list itself takes the
    // finger.
    void ExpectReadable(const GameObject& root, float scale, const ScrollRect* list = nullptr,
                        std::set<const Selectable*>* inView = nullptr) {
        const glm::ivec2 screen = GetParam();
        const float shortSide = static_cast<float>(std::min(screen.x, screen.y));
        const auto hidden = [list](const GameObject& object) {
            if (list == nullptr || !object.GetTransform().IsChildOf(list->GetTransform())) {
                return false;
            }
            const UiRect view = RectTransform::Of(list->GetGameObject()).Rect();
            const UiRect rect = RectTransform::Of(const_cast<GameObject&>(object)).Rect();
            return rect.min.x < view.min.x - 0.5f || rect.min.y < view.min.y - 0.5f ||
                   rect.max.x > view.max.x + 0.5f || rect.max.y > view.max.y + 0.5f;
        };
        const auto onScreen = [&](const GameObject& object) {
            const UiRect rect = RectTransform::Of(const_cast<GameObject&>(object)).Rect();
            EXPECT_GE(rect.min.x * scale, -0.5f) << object.Name();
            EXPECT_GE(rect.min.y * scale, -0.5f) << object.Name();
            EXPECT_LE(rect.max.x * scale, screen.x + 0.5f) << object.Name();
            EXPECT_LE(rect.max.y * scale, screen.y + 0.5f) << object.Name();
        };
        onScreen(root);
        for (const UiText* text : root.GetComponentsInChildren<UiText>()) {
            if (text->font != nullptr && text->Text().size() > 3 &&
                !hidden(text->GetGameObject())) {
                onScreen(text->GetGameObject());
                const glm::vec2 box = RectTransform::Of(text->GetGameObject()).Rect().Size();
                EXPECT_GE(text->FittedSize(box) * scale, MIN_TEXT * shortSide)
                    << "\"" << text->Text() << "\" too small";
            }
        }
        for (const Selectable* control : root.GetComponentsInChildren<Selectable>()) {
            if (dynamic_cast<const Scrollbar*>(control) != nullptr ||
                hidden(control->GetGameObject())) {
                continue;
            }
            if (inView != nullptr) {
                inView->insert(control);
            }
            onScreen(control->GetGameObject());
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

TEST_P(PopupLayoutTest, TheSettingsScreenFitsReadsAndComesBackToTheGameOnBack) {
    const glm::ivec2 screen = GetParam();
    Screen::SetSize(screen.x, screen.y);
    StartGl(screen);
    platform.preferences.SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
    Launch();
    Wait(1.0f);
    Capture("hud");
    scene.hud.settingsButton->Press();
    Wait(SHOW_SECONDS);
    const GameObject& settings = scene.settings->GetGameObject();
    ASSERT_TRUE(settings.ActiveInHierarchy());
    EXPECT_FALSE(scene.hud.gameUi->GetGameObject().ActiveSelf());
    const Canvas& canvas = *settings.GetComponentInParent<Canvas>();
    // Every row reads at the top of the list or at its end.
    ScrollRect& rows = *scene.settings->rows;
    std::set<const Selectable*> seen;
    for (const float position : {1.0f, 0.0f}) {
        rows.SetNormalizedPosition(position);
        Capture(position > 0.5f ? "settings" : "settings_end");
        ExpectReadable(settings, canvas.ScaleFactor(), &rows, &seen);
    }
    for (const Selectable* control : rows.GetGameObject().GetComponentsInChildren<Selectable>()) {
        if (dynamic_cast<const Scrollbar*>(control) == nullptr) {
            EXPECT_TRUE(seen.contains(control))
                << control->GetGameObject().Name() << " never wholly in view";
        }
    }

    world->GetInput().Push(InputEvent::KeyDown(EKey::Escape));
    world->Frame(FRAME);
    EXPECT_FALSE(settings.ActiveSelf());
    EXPECT_TRUE(scene.hud.gameUi->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.popups.manager->HasCurrentPopup())
        << "the back key did not also ask to quit";
}

// Back from settings opened in the gallery shows the gallery again, and that same back key does
// not go on to ask the gallery's quit question.
TEST_F(GameSession, BackFromSettingsOpenedInTheGalleryReturnsThereWithoutAskingToQuit) {
    platform.preferences.SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
    Launch();
    Game::instance->GoToMenu();
    world->Frame(FRAME);
    ASSERT_NE(scene.gallery.settingsButton, nullptr);
    Tap(scene.gallery.settingsButton->GetGameObject());
    ASSERT_TRUE(scene.settings->GetGameObject().ActiveSelf());
    world->GetInput().Push(InputEvent::KeyDown(EKey::Escape));
    world->Frame(FRAME);
    world->GetInput().Push(InputEvent::KeyUp(EKey::Escape));
    world->Frame(FRAME);
    EXPECT_FALSE(scene.settings->GetGameObject().ActiveSelf());
    EXPECT_TRUE(scene.gallery.menu->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.popups.manager->HasCurrentPopup());
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupLayoutTest,
                         ::testing::Values(glm::ivec2(768, 1024), glm::ivec2(540, 960),
                                           glm::ivec2(1080, 2400), glm::ivec2(1080, 2520),
                                           glm::ivec2(1024, 768), glm::ivec2(1920, 1080),
                                           glm::ivec2(2400, 1080), glm::ivec2(2520, 1080)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& param) {
                             return std::to_string(param.param.x) + "x" +
                                    std::to_string(param.param.y);
                         });

}  // namespace
}  // namespace vistaloom::testing
