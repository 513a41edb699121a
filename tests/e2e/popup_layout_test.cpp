// Every popup of the game and the settings screen, at each screen shape from 4:3 to 21:9,
// portrait and landscape, at low and high density, under the advert banner: what they show lies
// wholly on screen, every text is drawn large enough to read (14 pixels or more on a phone 390
// pixels wide) and stands out from its background, and every control is large enough to hit
// with a finger and lies above the banner. The frames are saved so a person can look at
// them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/house_ad_creatives.hpp"
#include "e2e/game_session.hpp"
#include "e2e/legibility.hpp"
#include "engine/input/input_event.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/safe_area.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/style.hpp"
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

struct Shape {
    glm::ivec2 screen;
    float dpi;
};

class PopupLayoutTest : public GameSession, public ::testing::WithParamInterface<Shape> {
protected:
    // A launch on this shape with the house adverts, once the banner is up.
    void LaunchUnderTheBanner() {
        const Shape shape = GetParam();
        Screen::SetSize(shape.screen.x, shape.screen.y);
        Screen::SetDpi(shape.dpi);
        StartGl(shape.screen);
        platform.preferences.SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
        HouseAdSettings adverts;
        adverts.creatives = HouseAdCreatives::From(Configs::SortedThemeConfigs());
        houseAds = adverts;
        Launch();
        for (int frame = 0; frame < 600 && SafeArea::BottomInset() <= 0.0f; ++frame) {
            world->Frame(FRAME);
        }
        ASSERT_GT(SafeArea::BottomInset(), 0.0f) << "the banner is up";
    }

    // Draws the frame and saves it as <name>_<screen>_<dpi>.png.
    void Capture(const std::string& name) {
        const Shape shape = GetParam();
        GameScene::DrawFrame(*world, *renderer);
        WritePng(OutputFile(name + "_" + std::to_string(shape.screen.x) + "x" +
                            std::to_string(shape.screen.y) + "_" +
                            std::to_string(static_cast<int>(shape.dpi)) + ".png"),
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

    // Everything under `root` lies on screen, reads and takes a finger, its controls above the
    // banner. Inside a scrolling
    // `list`, only what lies wholly in its view is looked at, and the controls looked at are
    // added to `inView`. A scroll bar only shows where the list is; the list itself takes the
    // finger.
    void ExpectReadable(const GameObject& root, float scale, const ScrollRect* list = nullptr,
                        std::set<const Selectable*>* inView = nullptr) {
        const glm::ivec2 screen = GetParam().screen;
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
                const float pixels = text->FittedSize(box) * scale;
                EXPECT_GE(pixels, MIN_TEXT * shortSide) << "\"" << text->Text() << "\" too small";
                if (screen.x <= 390) {
                    EXPECT_GE(pixels, MIN_TEXT_PIXELS_390)
                        << "\"" << text->Text() << "\" too small on a narrow phone";
                }
                if (!IsControlLabel(*text)) {
                    EXPECT_GE(Contrast(text->Color(), BackgroundOf(*text, Style::BACKGROUND)),
                              MinContrastFor(pixels))
                        << "\"" << text->Text() << "\" too faint";
                }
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
            EXPECT_GE(RectTransform::Of(control->GetGameObject()).Rect().min.y * scale,
                      SafeArea::BottomInset() - 0.5f)
                << control->GetGameObject().Name() << " under the banner";
            const glm::vec2 size = RectTransform::Of(control->GetGameObject()).Rect().Size();
            EXPECT_GE(std::min(size.x, size.y) * scale, MIN_CONTROL * shortSide)
                << control->GetGameObject().Name() << " too small to hit";
        }
    }
};

TEST_P(PopupLayoutTest, EveryPopupFitsTheScreenAndReadsAndTaps) {
    ASSERT_NO_FATAL_FAILURE(LaunchUnderTheBanner());
    Show({EPopupId::Quit, 0.6f, "quit"});
    Show({EPopupId::HintExplanation, 0.0f, "hint"});
    Show({EPopupId::HideBanner, 0.6f, "banner"});
    Show({EPopupId::ChooseDifficulty, 0.6f, "difficulty"});
    Show({EPopupId::RemovePicture, 0.6f, "remove"});
    Show({EPopupId::TermsOfUse, 1.0f, "terms"});
}

TEST_P(PopupLayoutTest, TheSettingsScreenFitsReadsAndComesBackToTheGameOnBack) {
    ASSERT_NO_FATAL_FAILURE(LaunchUnderTheBanner());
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
    MenuUI* menu = world->FirstComponent<MenuUI>();
    ASSERT_NE(menu, nullptr);
    menu->button_OpenSettings();
    world->Frame(FRAME);
    ASSERT_TRUE(scene.settings->GetGameObject().ActiveSelf());
    world->GetInput().Push(InputEvent::KeyDown(EKey::Escape));
    world->Frame(FRAME);
    world->GetInput().Push(InputEvent::KeyUp(EKey::Escape));
    world->Frame(FRAME);
    EXPECT_FALSE(scene.settings->GetGameObject().ActiveSelf());
    EXPECT_TRUE(menu->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.popups.manager->HasCurrentPopup());
}

// Desktop windows at 160 dpi and on a display of twice that, phones at their own density.
INSTANTIATE_TEST_SUITE_P(Screens, PopupLayoutTest,
                         ::testing::Values(Shape{{768, 1024}, 160.0f}, Shape{{540, 960}, 160.0f},
                                           Shape{{1080, 2400}, 160.0f}, Shape{{1080, 2520}, 160.0f},
                                           Shape{{1024, 768}, 160.0f}, Shape{{1920, 1080}, 160.0f},
                                           Shape{{2400, 1080}, 160.0f}, Shape{{2520, 1080}, 160.0f},
                                           Shape{{390, 844}, 160.0f}, Shape{{390, 844}, 320.0f},
                                           Shape{{844, 390}, 320.0f}, Shape{{1024, 768}, 320.0f},
                                           Shape{{1080, 2400}, 480.0f}, Shape{{2400, 1080}, 480.0f},
                                           Shape{{1920, 1080}, 640.0f}),
                         [](const ::testing::TestParamInfo<Shape>& param) {
                             return std::to_string(param.param.screen.x) + "x" +
                                    std::to_string(param.param.screen.y) + "_" +
                                    std::to_string(static_cast<int>(param.param.dpi)) + "dpi";
                         });

}  // namespace
}  // namespace vistaloom::testing
