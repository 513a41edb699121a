// The gallery on every screen shape: picture cards stay square, two to a row, inside the screen,
// and the showing scrolls the player's row to the top of the list, whatever the aspect. Each
// shape's gallery is captured where it opens and further down (the locked themes), for a person
// to look over.
#include <gtest/gtest.h>

#include <string>

#include "app/hud_style.hpp"
#include "e2e/game_session.hpp"
#include "e2e/legibility.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "gallery/gallery_focus.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "gallery/pack_ad_unlocker.hpp"
#include "game/game.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom::testing {
namespace {

class GalleryLookTest : public GameSession, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // A player seven pictures in, resuming after the seventh, who has watched one video of the
    // first advert theme.
    void StoreProgress() {
        const auto& themes = Configs::SortedThemeConfigs();
        StoreFirstThemeFinished(7);
        platform.preferences.SetInt(Game::THEME_KEY, 0);
        platform.preferences.SetInt(Game::PICTURE_KEY, 6);
        for (const ThemeConfig& theme : themes) {
            if (theme.themeUnlockType == EThemeUnlockType::Ads) {
                platform.preferences.SetInt(PreferenceKeys::ThemeAdCount(theme.themeName), 1);
                break;
            }
        }
    }

    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) {
            world->Frame(FRAME);
        }
    }

    std::string Name(const char* what) const {
        const glm::ivec2 screen = GetParam();
        return "gallery_" + std::to_string(screen.x) + "x" + std::to_string(screen.y) + "_" + what +
               ".png";
    }
};

TEST_P(GalleryLookTest, CardsStaySquareTwoToARowInsideTheScreen) {
    const glm::ivec2 screen = GetParam();
    Screen::SetSize(screen.x, screen.y);
    ASSERT_NO_FATAL_FAILURE(StartGl(screen));
    StoreProgress();
    Launch();
    world->SetDrawHook([this](World& drawn) { GameScene::DrawFrame(drawn, *renderer); });
    Game::instance->GoToMenu();
    Frames(2.0f);
    WritePng(OutputFile(Name("top")), renderer->CaptureFrame());

    const Canvas& canvas = *scene.hud.canvas;
    const UiRect view = RectTransform::Of(scene.gallery.scroll->GetGameObject()).Rect();
    const std::string& first = Configs::SortedThemeConfigs().front().themeName;
    const auto rectOf = [this, &first](int picture) {
        return RectTransform::Of(scene.gallery.menu->ButtonOf(MenuUI::PictureKey(first, picture))
                                     ->GetGameObject())
            .Rect();
    };
    ASSERT_EQ(Game::instance->CurrentPictureId(), 7);
    const UiRect left = rectOf(6);
    const UiRect right = rectOf(7);
    EXPECT_NEAR(left.Size().x, left.Size().y, 1.0f);
    EXPECT_NEAR(right.Size().x, left.Size().x, 1.0f);
    EXPECT_NEAR(right.min.y, left.min.y, 1.0f);
    EXPECT_GT(right.min.x, left.max.x);
    EXPECT_GE(left.min.x, view.min.x);
    EXPECT_LE(right.max.x, view.max.x);
    EXPECT_NEAR(left.max.y, view.max.y - GalleryFocus::TOP_MARGIN, 1.0f)
        << "the player's row opens at the top";
    // Big enough to tap on any phone: about 15 mm or more.
    EXPECT_GT(left.Size().x * canvas.ScaleFactor(), 0.2f * std::min(screen.x, screen.y));

    // What a card says reads: large enough on a narrow phone and clear of its background.
    for (const UiText* text :
         scene.gallery.menu->GetGameObject().GetComponentsInChildren<UiText>()) {
        if (text->font == nullptr || text->Text().size() <= 3 || IsControlLabel(*text)) {
            continue;
        }
        const glm::vec2 box = RectTransform::Of(text->GetGameObject()).Rect().Size();
        if (screen.x <= 390) {
            EXPECT_GE(text->FittedSize(box) * canvas.ScaleFactor(), MIN_TEXT_PIXELS_390)
                << "\"" << text->Text() << "\" too small on a narrow phone";
        }
        EXPECT_GE(Contrast(text->Color(), BackgroundOf(*text, Style::BACKGROUND)),
                  MinContrastFor(text->FittedSize(box) * canvas.ScaleFactor()))
            << "\"" << text->Text() << "\" too faint";
    }
    // A mark that does nothing is not drawn in the blue of what can be tapped.
    for (const UiText* mark :
         scene.gallery.menu->GetGameObject().GetComponentsInChildren<UiText>()) {
        if (mark->font == FontLibrary::Get(HudStyle::ICON_FONT) && !IsControlLabel(*mark)) {
            EXPECT_NE(mark->Color(), Style::PRIMARY)
                << mark->GetGameObject().Name() << " looks like a button";
        }
    }

    // On a theme's advert card the video mark stands clear of the count beside it.
    for (const PackAdUnlocker* card :
         scene.gallery.menu->GetGameObject().GetComponentsInChildren<PackAdUnlocker>()) {
        const UiRect count = RectTransform::Of(card->countText->GetGameObject()).Rect();
        for (const UiText* mark : card->GetGameObject().GetComponentsInChildren<UiText>()) {
            if (mark->font == FontLibrary::Get(HudStyle::ICON_FONT)) {
                EXPECT_LE(RectTransform::Of(mark->GetGameObject()).Rect().max.x, count.min.x)
                    << mark->GetGameObject().Name() << " overlaps \"" << card->countText->Text()
                    << "\"";
            }
        }
    }

    // Further down: the theme that opens by finished pictures, still locked.
    const std::string& locked = Configs::SortedThemeConfigs()[2].themeName;
    const UiRect content = scene.gallery.scroll->content->Rect();
    const UiRect lockedRow =
        RectTransform::Of(
            scene.gallery.menu->ButtonOf(MenuUI::PictureKey(locked, 0))->GetGameObject())
            .Rect();
    scene.gallery.scroll->ScrollTo(content.max.y - lockedRow.max.y - 0.5f * view.Size().y);
    Frames(1.0f);
    WritePng(OutputFile(Name("middle")), renderer->CaptureFrame());
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryLookTest,
                         ::testing::Values(glm::ivec2(390, 844), glm::ivec2(540, 960),
                                           glm::ivec2(1080, 2400), glm::ivec2(768, 1024),
                                           glm::ivec2(1024, 768), glm::ivec2(1920, 1080),
                                           glm::ivec2(2520, 1080)));

}  // namespace
}  // namespace vistaloom::testing
