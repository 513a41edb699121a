/*
 * Builds the gallery from small made-up catalogues and checks what the player sees and what the
 * store and the player record hold afterwards. A test first empties the store, declares its themes
 * and writes any earlier progress, and only then launches, because the build depends on all of
 * these. From there it presses the buttons and cards, settles a requested video by calling its
 * pending callback, and runs frames until the animations have ended. Objects are found by theme
 * and picture or by their name in the content, and have to be found again after a relaunch.
 */
#include "gallery/menu_ui.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input_event.hpp"
#include "engine/math/rotation.hpp"
#include "engine/ui/rect_transform.hpp"
#include "gallery/gallery_fixture.hpp"
#include "progress/preference_codec.hpp"

namespace vistaloom::testing {
namespace {

using Names = std::vector<std::string>;

class MenuUiTest : public GalleryFixture {};

// The five themes cover the open case, a lock by videos, a lock by a count, a theme without
// pictures, and a count that is already met at launch.
TEST_F(MenuUiTest, BuildsEveryThemeInOrderWithItsButtonsStatesAndRunningNumbers) {
    ClearStore();
    // Load order differs from the sorted one; ids follow `order`.
    Themes({{"Open", 10, 3},
            {"Cards", 30, 1, EThemeUnlockType::Ads},
            {"Counted", 20, 2, EThemeUnlockType::Completion},
            {"Empty", 40, 0},
            {"Later", 50, 2, EThemeUnlockType::Completion}},
           {{"Cards", 2}, {"Counted", 5}, {"Later", 1}}, {{"Open", 2}});
    // Two pictures are finished in total. Later needs 1 and so opens at launch, while Counted
    // needs 5 and stays locked.
    StoreFinished({{"Open", {1}}, {"Later", {0}}});
    LaunchWithGallery();
    ShowGallery();

    // A row holds two buttons, so the three pictures of Open take two rows, and Empty gets a
    // header with no row below it. Cards shows its card in place of a header, and Counted keeps a
    // Progress entry under its header while it is locked.
    EXPECT_EQ(ContentNames(), (Names{"Header", "Row", "Row", "Header", "Progress", "Row", "Card",
                                     "Row", "Header", "Header", "Row", "empty"}));
    // Open: 1-3; Counted starts after the empty slot (5, 6); Cards at 7; Empty takes no number;
    // Later, unlocked by its count at start-up, at 9 and 10.
    const std::vector<std::tuple<std::string, int, std::string, std::string>> buttons = {
        {"Open", 0, "open", "1"},       {"Open", 1, "finished", "2"},
        {"Open", 2, "open+badge", "3"}, {"Counted", 0, "locked", "5"},
        {"Counted", 1, "locked", "6"},  {"Cards", 0, "locked", "7"},
        {"Later", 0, "finished", "9"},  {"Later", 1, "open", "10"},
    };
    // Numbers follow the slots of the rows, not the pictures: 3 pictures use up 4 slots, so the
    // next theme begins at 5, and the single picture of Cards uses up both 7 and 8.
    for (const auto& [theme, picture, state, number] : buttons) {
        SCOPED_TRACE(theme + std::to_string(picture));
        const LevelButton& button = ButtonOf(theme, picture);
        EXPECT_EQ(StateOf(button), state);
        EXPECT_EQ(button.levelNumber->Text(), number);
    }
    EXPECT_EQ(ButtonOf("Open", 2).prerequisiteIcon->sprite->Rect().z, 7.0f) << "the advert badge";
    const UiText& header = *content->GetChild(0)->GetGameObject().GetComponentInChildren<UiText>();
    EXPECT_EQ(header.Text(), "Open");
    // Artwork is loaded for the two finished pictures only, whereas the theme's own card is loaded
    // even for a locked or empty theme.
    EXPECT_EQ(loaded, (Names{"card Open", "picture.png", "card Counted", "card Cards", "card Empty",
                             "card Later", "picture.png"}));

    const std::size_t starts = Starts();
    // Counts the calls that can change the store, which is every call except HasKey and those
    // whose name begins with Get. Comparing two counts also catches a write that stores the value
    // already there.
    const auto writes = [this] {
        const std::vector<MemoryPreferences::Call>& calls = store->Calls();
        return std::count_if(calls.begin(), calls.end(), [](const MemoryPreferences::Call& call) {
            return call.method.rfind("Get", 0) != 0 && call.method != "HasKey";
        });
    };
    const auto written = writes();
    ButtonOf("Counted", 0).button->Press();
    EXPECT_EQ(Starts(), starts) << "a locked button starts nothing";
    EXPECT_EQ(writes(), written) << "and stores nothing";
    EXPECT_TRUE(ButtonOf("Counted", 0).IsShaking());
    // Counted needs 5 and 2 are finished, so the message names the remaining 3.
    EXPECT_EQ(toast.Last(), "3 more pictures to open Counted");
    ButtonOf("Cards", 0).button->Press();
    EXPECT_TRUE(ButtonOf("Cards", 0).IsShaking()) << "its card says what opens it";
    // This is still the one message from Counted: a theme opened by videos shakes without adding a
    // toast.
    EXPECT_EQ(toast.Messages().size(), 1u);
    // The shake shifts the icon sideways, so once it ends the offset has to be back at 0 or the
    // icon would stay out of place.
    Frames(30);
    EXPECT_FALSE(ButtonOf("Counted", 0).IsShaking());
    EXPECT_FLOAT_EQ(
        RectTransform::Of(ButtonOf("Counted", 0).icon->GetGameObject()).anchoredPosition.x, 0.0f);
    EXPECT_EQ(video.shown, 0);
    // An advert picture requests a video instead of starting. The single start counted below
    // therefore belongs to Open 1, which is finished and can still be replayed.
    ButtonOf("Open", 2).button->Press();
    EXPECT_EQ(video.shown, 1);
    ButtonOf("Open", 1).button->Press();
    EXPECT_EQ(Starts(), starts + 1);
    EXPECT_EQ(game->CurrentPictureId(), 1);
}

TEST_F(MenuUiTest, AnAdvertPictureAsksForAVideoOnceAndTheNextTapStartsIt) {
    ClearStore();
    Themes({{"Open", 10, 2}}, {}, {{"Open", 1}});
    LaunchWithGallery();
    ShowGallery();
    LevelButton& button = ButtonOf("Open", 1);
    const std::size_t starts = Starts();

    const std::vector<std::pair<bool, std::string>> refusals = {{true, "No ads available"},
                                                                {false, "Connection failed"}};
    // The test decides the outcome through the pending callback. The same refusal gives a
    // different message depending on the connection, and neither may remove the badge or start the
    // picture.
    for (const auto& [online, message] : refusals) {
        connectivity.available = online;
        button.button->Press();
        video.pending(false);
        EXPECT_EQ(toast.Last(), message);
        EXPECT_EQ(StateOf(button), "open+badge");
    }
    EXPECT_EQ(Starts(), starts);

    button.button->Press();
    // Refused requests count as shown too, so the two refusals and this press make 3.
    ASSERT_EQ(video.shown, 3);
    video.pending(true);
    EXPECT_EQ(StateOf(button), "open");
    EXPECT_EQ(Starts(), starts) << "the paid picture waits for the next tap";
    // The key ends in the theme name and the picture index, here Open and 1. The statistic below
    // counts the one rewarded video and not the two refusals.
    EXPECT_TRUE(PreferenceCodec::ReadFlag(*store, "AD_LEVELOpen1", false));
    EXPECT_EQ(game->PlayerData().playerStats.PictureAdsCount(), 1);
    button.button->Press();
    EXPECT_EQ(video.shown, 3);
    EXPECT_EQ(Starts(), starts + 1);
    EXPECT_EQ(game->CurrentPictureId(), 1);

    // The store survives the relaunch, so the missing badge has to come from the stored flag. The
    // old button reference belongs to the former gallery and is not used again.
    LaunchWithGallery();
    ShowGallery();
    EXPECT_EQ(StateOf(ButtonOf("Open", 1)), "open") << "after a restart, no badge";
}

TEST_F(MenuUiTest, ProgressUnlockAnimatesAtTheNextShowingWhenWonInAPuzzle) {
    ClearStore();
    Themes({{"Open", 10, 4}, {"Counted", 20, 3, EThemeUnlockType::Completion}}, {{"Counted", 2}},
           {{"Counted", 2}});
    StoreFinished({{"Open", {0}}});
    LaunchWithGallery();
    // SetShown is called with no frame after it, so the text must already be right before the
    // first update. One of the two needed pictures is finished.
    menuUi->SetShown(true);
    const UiText& progress = *InContent("Progress")->GetComponentInChildren<UiText>();
    EXPECT_EQ(progress.Text(), "1/2") << "right in the frame the gallery first shows";
    Frames(1);

    // The first argument is the theme's sorted position, here 0 for Open. This is the second
    // finish and meets the threshold of Counted.
    WinPicture(0, 1);  // the gallery is hidden while the picture is played
    EXPECT_EQ(InContent("Progress"), nullptr);
    EXPECT_TRUE(game->PlayerData().IsThemeUnlocked("Counted"));
    // The unlock has two parts: the button works as soon as the picture is won, but its look waits
    // for the next showing.
    LevelButton& first = ButtonOf("Counted", 0);
    EXPECT_TRUE(first.Enabled());
    EXPECT_FALSE(first.levelNumber->GetGameObject().ActiveSelf()) << "revealed when shown";

    ShowGallery();
    Frames(120);
    // Opening the theme does not pay for its advert picture, so picture 2 keeps its badge after
    // the reveal.
    for (int i = 0; i < 3; ++i) {
        const LevelButton& button = ButtonOf("Counted", i);
        EXPECT_EQ(StateOf(button), i == 2 ? "open+badge" : "open") << i;
        EXPECT_FLOAT_EQ(button.levelNumber->Color().a, 0.9f) << "its own colour back";
    }
    // The won picture's animation was queued after the unlocks and ran once.
    EXPECT_FALSE(ButtonOf("Open", 1).rays->GetGameObject().ActiveSelf());
    // The rays are hidden again by now, so the angle they were left at is the trace that their
    // animation ran.
    EXPECT_NEAR(EulerAngles(ButtonOf("Open", 1).rays->GetTransform().LocalRotation()).z, 15.0f,
                0.3f);
    HideGallery();
    ShowGallery();
    Frames(70);
    EXPECT_NEAR(EulerAngles(ButtonOf("Open", 1).rays->GetTransform().LocalRotation()).z, 15.0f,
                0.3f)
        << "a second showing plays nothing again";
}

// The unlock is queued while picture 0 is unfinished but plays after it has been won, so the
// reveal has to go by the state at playing time.
TEST_F(MenuUiTest, APictureWonBeforeItsQueuedUnlockPlaysShowsItsArtwork) {
    ClearStore();
    Themes({{"Open", 10, 2}, {"Counted", 20, 2, EThemeUnlockType::Completion}}, {{"Counted", 1}});
    LaunchWithGallery();
    ShowGallery();
    HideGallery();
    WinPicture(0, 0);  // opens Counted while the gallery is hidden
    WinPicture(1, 0);  // and its first picture is won before the gallery shows again

    ShowGallery();
    Frames(120);
    EXPECT_EQ(StateOf(ButtonOf("Counted", 0)), "finished");
    EXPECT_TRUE(ButtonOf("Counted", 0).icon->GetGameObject().ActiveSelf());
    // The reveal must not leave the artwork of a finished picture partly transparent.
    EXPECT_FLOAT_EQ(ButtonOf("Counted", 0).icon->Color().a, 1.0f);
    EXPECT_EQ(StateOf(ButtonOf("Counted", 1)), "open");
}

TEST_F(MenuUiTest, UnlockingWhileShownAnimatesAtOnceAndAFinishedPictureKeepsItsArtwork) {
    ClearStore();
    Themes({{"Open", 10, 4}, {"Counted", 20, 2, EThemeUnlockType::Completion}}, {{"Counted", 9}});
    LaunchWithGallery();
    ShowGallery();
    // Played through Next while its theme was locked: the record holds the theme and picture.
    WinPicture(1, 1);
    ShowGallery();
    // One finish is below the threshold of 9, so both buttons look locked although the win has
    // already put the theme into the record.
    EXPECT_EQ(StateOf(ButtonOf("Counted", 0)), "locked");
    EXPECT_EQ(StateOf(ButtonOf("Counted", 1)), "locked") << "disabled until the theme opens";

    // The unlocker is fed directly while the gallery is visible. The value 12 jumps past 9 without
    // ever equalling it and must still open the theme.
    InContent("Progress")->GetComponent<ThemeProgressUnlocker>()->SetProgress(12);
    Frames(2);
    EXPECT_TRUE(ButtonOf("Counted", 0).levelNumber->GetGameObject().ActiveSelf())
        << "the number fades in at once";
    Frames(60);
    EXPECT_EQ(StateOf(ButtonOf("Counted", 0)), "open");
    EXPECT_EQ(StateOf(ButtonOf("Counted", 1)), "finished");
    // The two entries are Open and Counted. The win had already added Counted, so the unlock must
    // not add it again.
    EXPECT_EQ(game->PlayerData().unlockedThemes.size(), 2u) << "added once";
}

TEST_F(MenuUiTest, TheAdvertCardCountsStoredVideosAcrossARelaunchAndGivesWayToAHeader) {
    ClearStore();
    Themes({{"Open", 10, 1}, {"Cards", 20, 2, EThemeUnlockType::Ads}, {"After", 30, 1}},
           {{"Cards", 3}});
    LaunchWithGallery();
    ShowGallery();
    // The card is looked up on each call because a relaunch builds a new one.
    const auto countText = [this] {
        return InContent("Card")->GetComponent<PackAdUnlocker>()->countText->Text();
    };
    EXPECT_EQ(countText(), "0/3");
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(store->GetInt("CardsAD_COUNT", -1), 0) << "stored from the first build on";
    PackAdUnlocker& card = *InContent("Card")->GetComponent<PackAdUnlocker>();
    card.watchButton->Press();
    video.pending(true);
    EXPECT_EQ(countText(), "1/3");
    card.watchButton->Press();
    connectivity.available = false;
    video.pending(false);
    EXPECT_EQ(countText(), "1/3");
    EXPECT_EQ(toast.Last(), "Connection failed");
    EXPECT_EQ(game->PlayerData().playerStats.ThemeAdsCount(), 1);

    LaunchWithGallery();
    ShowGallery();
    EXPECT_EQ(countText(), "1/3");
    // One stored video and these two reach 3.
    for (int i = 0; i < 2; ++i) {
        InContent("Card")->GetComponent<PackAdUnlocker>()->watchButton->Press();
        video.pending(true);
    }
    // The finished card is gone from the list after this frame, and the new header takes its place
    // at index 2, between the two rows.
    Frames(1);
    EXPECT_EQ(ContentNames(), (Names{"Header", "Row", "Header", "Row", "Header", "Row", "empty"}));
    EXPECT_EQ(content->GetChild(2)->GetGameObject().GetComponentInChildren<UiText>()->Text(),
              "Cards");
    EXPECT_TRUE(game->PlayerData().IsThemeUnlocked("Cards"));
    EXPECT_TRUE(ButtonOf("Cards", 1).levelNumber->GetGameObject().ActiveSelf())
        << "animating at once: the gallery is shown";
    Frames(90);
    EXPECT_EQ(StateOf(ButtonOf("Cards", 1)), "open");
}

TEST_F(MenuUiTest, AStoredCountAlreadyAtTheEndOpensTheThemeAtBuild) {
    // A count of 3 meets the requirement exactly and 5 lies beyond it; both must open the theme
    // with no press. Clearing the store in each pass keeps the first unlock out of the second.
    for (const int stored : {3, 5}) {
        SCOPED_TRACE(stored);
        ClearStore();
        Themes({{"Open", 10, 1}, {"Cards", 20, 2, EThemeUnlockType::Ads}}, {{"Cards", 3}});
        store->SetInt("CardsAD_COUNT", stored);
        LaunchWithGallery();
        ShowGallery();
        Frames(90);
        EXPECT_EQ(ContentNames(), (Names{"Header", "Row", "Header", "Row", "empty"}));
        EXPECT_EQ(StateOf(ButtonOf("Cards", 0)), "open");
        EXPECT_TRUE(game->PlayerData().IsThemeUnlocked("Cards"));
    }
}

TEST_F(MenuUiTest, TheBackKeyClosesThePopupOrAsksToQuit) {
    ClearStore();
    Themes({{"Open", 10, 1}});
    LaunchWithGallery();
    ShowGallery();
    // With a popup open the first press only closes it and must not ask to quit as well.
    popupsSeen.open = true;
    world->GetInput().Push(InputEvent::KeyDown(EKey::Escape));
    world->Frame(FRAME);
    EXPECT_EQ(popupsSeen.closes, 1);
    EXPECT_TRUE(popupsSeen.quits.empty());
    // The release makes the next key-down a new press, which now finds no popup open and asks to
    // quit.
    world->GetInput().Push(InputEvent::KeyUp(EKey::Escape));
    world->GetInput().Push(InputEvent::KeyDown(EKey::Escape));
    world->Frame(FRAME);
    EXPECT_EQ(popupsSeen.quits, std::vector<float>{0.6f});
}

}  // namespace
}  // namespace vistaloom::testing
