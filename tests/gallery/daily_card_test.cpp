/*
 * Checks that the daily card follows its picture file while the gallery is open. The fixture
 * leaves one unfinished picture, fixes the date and builds a card template. The test then moves
 * the file away before the gallery is shown and puts it back later. While the file is missing the
 * card has no artwork or play mark and its button starts nothing. Once the file is back, the open
 * card must notice within the frames given and start that picture.
 */
#include "gallery/daily_card.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "gallery/gallery_fixture.hpp"
#include "game/calendar.hpp"

namespace vistaloom::testing {
namespace {

// Adds a card template and a fixed calendar to the gallery fixture. LaunchWithCard has to run
// before ShowGallery, which makes the live card that Daily returns.
class DailyCardGalleryTest : public GalleryFixture {
protected:
    // The gallery with a card template; the day's picture is the one picture past the lessons.
    void LaunchWithCard() {
        Themes({{"Lessons", 0, 4}});
        StoreFinished({{"Lessons", {0, 1, 2}}});
        LaunchWithGallery();
        calendar.today = CalendarDay::FromDate(2026, 12, 24);
        // The controller exists only after LaunchWithGallery, so the calendar is handed over here.
        game->calendar = &calendar;
        GameObject& object = world->CreateGameObject("Daily Card", content);
        DailyCard& card = object.AddComponent<DailyCard>();
        card.picture = &Part<UiImage>(object, "Picture");
        card.dateText = &Part<UiText>(object, "Date");
        card.streakText = &Part<UiText>(object, "Streak");
        card.playMark = &world->CreateGameObject("Play", &object.GetTransform());
        card.doneMark = &world->CreateGameObject("Done", &object.GetTransform());
        card.button = &Part<Button>(object, "Button");
        // The template itself stays hidden.
        object.SetActive(false);
        menuUi->dailyCardTemplate = &card;
    }

    FakeCalendar calendar;
};

TEST_F(DailyCardGalleryTest, APictureStillToComeWaitsWithoutAPlayMarkThenOpens) {
    LaunchWithCard();
    const std::filesystem::path picture = folder / "picture.png";
    const std::filesystem::path away = folder / "later.png";
    std::filesystem::rename(picture, away);
    // Forgets earlier loads, so the count below covers only what showing the gallery asks for.
    loaded.clear();
    ShowGallery();
    DailyCard& card = *menuUi->Daily();
    EXPECT_EQ(card.dateText->Text(), "Dec 24");
    EXPECT_FALSE(card.playMark->ActiveSelf());
    EXPECT_FALSE(card.picture->sprite.has_value());
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "picture.png"), 3)
        << "the finished buttons' artwork only: nothing asked of the card's missing file";
    // Announces the click directly, so the card itself must refuse to start and not rely on a tap
    // being blocked.
    card.button->onClick.Announce();
    EXPECT_FALSE(game->PlaysDailyPicture());

    std::filesystem::rename(away, picture);
    // Gives the open card time to look for the file again, with nothing hiding or reopening the
    // gallery.
    Frames(70);
    EXPECT_TRUE(card.playMark->ActiveSelf());
    EXPECT_TRUE(card.picture->sprite.has_value());
    card.button->onClick.Announce();
    EXPECT_TRUE(game->PlaysDailyPicture());
    // Pictures 0, 1 and 2 are finished, which leaves 3.
    EXPECT_EQ(game->CurrentPictureId(), 3);
}

}  // namespace
}  // namespace vistaloom::testing
