// The daily picture's card at the top of the gallery: its date and streak, a player who taps it,
// wins the picture with the built-in player and finds the streak after a relaunch, and the card
// before and after the day's win on every screen shape, captured for a person to look over.
#include "gallery/daily_card.hpp"

#include <gtest/gtest.h>

#include <string>

#include "e2e/game_session.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom::testing {
namespace {

// The test platform's clock reads Christmas Eve 2026.
const CalendarDay TODAY = CalendarDay::FromDate(2026, 12, 24);

class DailyCardTest : public GameSession {
protected:
    // A player past the lessons, resuming after the fifth picture.
    void StoreProgress() {
        StoreFirstThemeFinished(5);
        platform.preferences.SetInt(Game::THEME_KEY, 0);
        platform.preferences.SetInt(Game::PICTURE_KEY, 4);
    }

    void StoreStreak(int streak, CalendarDay lastDay) {
        platform.preferences.SetInt(PreferenceKeys::DAILY_STREAK, streak);
        platform.preferences.SetInt(PreferenceKeys::DAILY_LAST_DAY,
                                    static_cast<int>(lastDay.DaysSinceEpoch()));
    }

    // The gallery, opened from the game and scrolled to its top.
    DailyCard& OpenGalleryAtTop() {
        Game::instance->GoToMenu();
        Frames(1.0f);
        scene.gallery.scroll->ScrollTo(0.0f);
        Frames(0.5f);
        DailyCard* card = scene.gallery.menu->Daily();
        EXPECT_NE(card, nullptr);
        return *card;
    }

    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) {
            world->Frame(FRAME);
        }
    }
};

TEST_F(DailyCardTest, APlayerWinsTheDailyPictureAndFindsTheStreakAfterARelaunch) {
    StoreProgress();
    Launch();
    DailyCard& card = OpenGalleryAtTop();
    EXPECT_EQ(card.dateText->Text(), "Dec 24");
    EXPECT_EQ(card.streakText->Text(), "Start a new streak");
    EXPECT_TRUE(card.playMark->ActiveSelf());
    EXPECT_FALSE(card.doneMark->ActiveSelf());
    // The card comes first in the list, above the first theme.
    EXPECT_EQ(card.GetTransform().GetSiblingIndex(), 0);

    Tap(card.GetGameObject());
    ASSERT_TRUE(Game::instance->PlaysDailyPicture());
    const DailyPicture today = *Game::instance->TodaysPicture();
    EXPECT_EQ(Game::instance->CurrentThemeId(), today.themeId);
    EXPECT_EQ(Game::instance->CurrentPictureId(), today.pictureId);
    const std::string won = Autoplay(1, 90.0f);
    EXPECT_NE(won.find("won theme=" + std::to_string(today.themeId) +
                       " picture=" + std::to_string(today.pictureId)),
              std::string::npos)
        << won;
    EXPECT_EQ(platform.preferences.GetInt(PreferenceKeys::DAILY_STREAK), 1);
    // The way back to the gallery opens on the card, which shows the day won.
    Tap(scene.hud.galleryButton->GetGameObject());
    Frames(0.5f);
    EXPECT_FLOAT_EQ(scene.gallery.scroll->Motion().Offset(), 0.0f);
    EXPECT_TRUE(card.doneMark->ActiveSelf());
    EXPECT_EQ(card.streakText->Text(), "1 day streak");

    Launch();
    DailyCard& relaunched = OpenGalleryAtTop();
    EXPECT_EQ(relaunched.streakText->Text(), "1 day streak");
    EXPECT_TRUE(relaunched.doneMark->ActiveSelf());

    // Left open past midnight, the card turns to the new day, the streak still alive.
    platform.clock.now += 86400;
    Frames(0.1f);
    EXPECT_EQ(relaunched.dateText->Text(), "Dec 25");
    EXPECT_EQ(relaunched.streakText->Text(), "1 day streak");
    EXPECT_TRUE(relaunched.playMark->ActiveSelf());

    // Two days after the win the streak shows broken until the next win.
    platform.clock.now += 86400;
    Launch();
    DailyCard& later = OpenGalleryAtTop();
    EXPECT_EQ(later.dateText->Text(), "Dec 26");
    EXPECT_EQ(later.streakText->Text(), "Start a new streak");
    EXPECT_TRUE(later.playMark->ActiveSelf());
}

class DailyCardLookTest : public DailyCardTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        Screen::SetSize(GetParam().x, GetParam().y);
        installation = platform.Install();
    }

    // A launch drawn on this screen (the end of a world puts the screen back to its default).
    void LaunchOnScreen() {
        world.reset();
        Screen::SetSize(GetParam().x, GetParam().y);
        Launch();
        world->SetDrawHook([this](World& drawn) { GameScene::DrawFrame(drawn, *renderer); });
    }

    void Capture(const char* what) {
        const glm::ivec2 screen = GetParam();
        WritePng(OutputFile("daily_" + std::to_string(screen.x) + "x" + std::to_string(screen.y) +
                            "_" + what + ".png"),
                 renderer->CaptureFrame());
    }

    void ExpectInsideTheList(const DailyCard& card) {
        const UiRect view = RectTransform::Of(scene.gallery.scroll->GetGameObject()).Rect();
        const UiRect rect = RectTransform::Of(card.GetGameObject()).Rect();
        EXPECT_GE(rect.min.x, view.min.x);
        EXPECT_LE(rect.max.x, view.max.x);
        EXPECT_LE(rect.max.y, view.max.y);
        EXPECT_GT(rect.min.y, view.min.y);
        const UiRect date = RectTransform::Of(card.dateText->GetGameObject()).Rect();
        EXPECT_GT(date.Size().x, 300.0f) << "room for the date";
        const UiRect streak = RectTransform::Of(card.streakText->GetGameObject()).Rect();
        EXPECT_LE(card.streakText->PreferredSize().x, streak.Size().x)
            << "the streak reads at its full size";
    }
};

TEST_P(DailyCardLookTest, TheCardSitsAtTheTopBeforeAndAfterTheDaysWin) {
    ASSERT_NO_FATAL_FAILURE(StartGl(GetParam()));
    StoreProgress();
    // A streak broken the day before yesterday: the card's longest line.
    StoreStreak(2, TODAY + -2);
    LaunchOnScreen();
    DailyCard& before = OpenGalleryAtTop();
    EXPECT_EQ(before.streakText->Text(), "Start a new streak");
    ExpectInsideTheList(before);
    Capture("before");

    StoreStreak(3, TODAY);
    LaunchOnScreen();
    DailyCard& after = OpenGalleryAtTop();
    EXPECT_EQ(after.streakText->Text(), "3 day streak");
    EXPECT_TRUE(after.doneMark->ActiveSelf());
    ExpectInsideTheList(after);
    Capture("after");
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyCardLookTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2400),
                                           glm::ivec2(768, 1024), glm::ivec2(1024, 768),
                                           glm::ivec2(1920, 1080), glm::ivec2(2520, 1080)));

}  // namespace
}  // namespace vistaloom::testing
