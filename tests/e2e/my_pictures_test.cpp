/*
 * Follows a player's own photo through the whole game: brought in by script, by the plus card or
 * by a drop on the window, then played, shown on the gallery's shelf and removed. Each test draws
 * its photo as a JPEG in a scratch folder, which also holds the game's own storage, so a second
 * Launch within a test finds what the first one kept. Queued, picked and dropped photos are
 * imported over several frames; a test must run one frame to begin and then FinishImports before
 * it reads the list of pictures.
 */
#include "mypictures/my_pictures.hpp"

#include <gtest/gtest.h>

#include "e2e/game_session.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "mypictures/difficulty_popup.hpp"
#include "mypictures/import_progress_view.hpp"
#include "mypictures/my_pictures_shelf.hpp"
#include "mypictures/remove_picture_popup.hpp"
#include "platform/file_writer.hpp"
#include "platform/paths.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom::testing {
namespace {

class MyPicturesPathTest : public GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        root = ScratchFolder();
        folders = std::make_unique<Paths>(Paths::UnderRoot(root / "device"));
        // The session gets a plain pointer while `folders` keeps ownership, so the paths stay the
        // same through each Launch of a test.
        paths = folders.get();
        StoreFirstThemeFinished(3);  // past the lessons
    }

    // A photo-like image (a soft gradient with a bright disc off centre) as a JPEG file.
    std::filesystem::path Photo(const std::string& name) {
        Image image(900, 600);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const float disc = glm::length(glm::vec2(x - 560, y - 260)) < 120.0f ? 1.0f : 0.0f;
                image.Set(x, y,
                          {static_cast<std::uint8_t>(60 + x * 150 / image.width + 40 * disc),
                           static_cast<std::uint8_t>(90 + y * 120 / image.height + 100 * disc),
                           static_cast<std::uint8_t>(200 - x * 100 / image.width), 255});
            }
        }
        // The photo lies beside the "device" folder, not in it, so the source file is apart from
        // the game's storage.
        const std::filesystem::path file = root / name;
        WriteFileReplacing(file, EncodeJpeg(image, 90));
        return file;
    }

    // Both accessors look in the scene at each call, because Launch sets up a new one; a reference
    // kept across a Launch would be stale.
    MyPictures& Pictures() const { return *scene.myPictures.pictures; }
    MyPicturesShelf& Shelf() const { return *scene.myPictures.shelf; }

    // The gallery at its end, where the shelf is.
    void ShowGallery() {
        Game::instance->GoToMenu();
        world->Frame(FRAME);
        // An offset far beyond the gallery's length, so it reaches the end however many cards
        // there are.
        scene.gallery.scroll->ScrollTo(1e6f);
        world->Frame(FRAME);
    }

    // Frames until the imports under way are kept (they are read on a worker thread), and one
    // more, in which the picture kept starts.
    void FinishImports() {
        // The number of frames depends on how fast the worker thread is, hence the generous bound:
        // a stuck import fails the test instead of hanging it. With no import under way the loop
        // ends at once, which is why callers run a frame first.
        for (int frame = 0; frame < MAX_IMPORT_FRAMES && Pictures().ImportProgress(); ++frame) {
            world->Frame(FRAME);
        }
        ASSERT_FALSE(Pictures().ImportProgress().has_value()) << "the import never ended";
        world->Frame(FRAME);
    }

    static constexpr int MAX_IMPORT_FRAMES = 100000;

    std::filesystem::path root;
    std::unique_ptr<Paths> folders;
};

TEST_F(MyPicturesPathTest, AScriptedImportIsWonByTheBuiltInPlayerAndShowsFinishedAfterARelaunch) {
    Launch();
    Pictures().QueueImport(Photo("holiday.jpg"), EPictureDifficulty::Easy);
    world->Frame(FRAME);
    FinishImports();
    ASSERT_EQ(Pictures().Pictures().size(), 1u);
    const int id = Pictures().Pictures()[0].id;
    // The imported picture starts by itself, without a tap on its card.
    EXPECT_EQ(Pictures().PlayingId(), id);

    const std::string lines = Autoplay(1, 120.0f);

    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The space after the id keeps picture 1 from matching a line about picture 12.
    EXPECT_EQ(lines.rfind("won mypicture=" + std::to_string(id) + " ", 0), 0u) << lines;
    // The catalogue's record and resume point are the player's as before.
    EXPECT_EQ(Game::instance->PlayerData().finishedCount, 3);
    // Winning an own picture must not write the catalogue's resume point; the count above is
    // likewise still the 3 stored in SetUp.
    EXPECT_FALSE(platform.preferences.HasKey(PreferenceKeys::LAST_THEME));

    // The relaunch makes the card come from what was stored, not from the state left by play.
    Launch();
    ShowGallery();
    LevelButton* card = Shelf().CardOf(id);
    ASSERT_NE(card, nullptr);
    // A finished card shows the picture itself in place of its number.
    EXPECT_TRUE(card->icon->GetGameObject().ActiveSelf());
    EXPECT_TRUE(card->icon->sprite.has_value());
    EXPECT_FALSE(card->levelNumber->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Pictures().Pictures()[0].finished);
}

TEST_F(MyPicturesPathTest, ThePlusCardAsksTheDifficultyThenTheFileAndPlaysThePicture) {
    Launch();
    ShowGallery();
    ASSERT_NE(Shelf().AddCard(), nullptr);

    Tap(Shelf().AddCard()->GetGameObject());
    DifficultyPopup* question = world->FirstComponent<DifficultyPopup>();
    ASSERT_NE(question, nullptr);
    Tap(question->hardButton->GetGameObject());
    // The chosen difficulty has led to one open file request, which stays pending until the test
    // answers or cancels it.
    ASSERT_EQ(platform.imagePicker.Pending(), 1);
    platform.imagePicker.Answer(Photo("cat.jpg"));
    world->Frame(FRAME);
    FinishImports();

    ASSERT_EQ(Pictures().Pictures().size(), 1u);
    EXPECT_EQ(Pictures().Pictures()[0].difficulty, EPictureDifficulty::Hard);
    EXPECT_EQ(Pictures().PlayingId(), Pictures().Pictures()[0].id);
    EXPECT_FALSE(scene.gallery.menu->GetGameObject().ActiveSelf());

    // A cancelled chooser changes nothing.
    ShowGallery();
    // The second round calls the shelf and the popup directly, as the taps were covered above.
    Shelf().AskForPicture();
    world->FirstComponent<DifficultyPopup>()->Choose(EPictureDifficulty::Easy);
    platform.imagePicker.Cancel();
    world->Frame(FRAME);
    EXPECT_EQ(Pictures().Pictures().size(), 1u);
    EXPECT_TRUE(scene.gallery.menu->GetGameObject().ActiveSelf());
}

TEST_F(MyPicturesPathTest, AFileDroppedOnTheWindowIsKeptAtNormalDifficultyAndPlayed) {
    Launch();

    world->GetInput().PushDroppedFile(Photo("dropped.jpg").string());
    world->Frame(FRAME);
    // The photo is read while the game draws on, the pill showing how far it has come.
    EXPECT_TRUE(scene.myPictures.importProgress->Shown());
    // After this single frame the import has begun but nothing is listed yet; the picture is added
    // only once it is wholly read.
    EXPECT_TRUE(Pictures().Pictures().empty());
    FinishImports();
    EXPECT_FALSE(scene.myPictures.importProgress->Shown());

    ASSERT_EQ(Pictures().Pictures().size(), 1u);
    // A drop asks no question, so the difficulty is the default one.
    EXPECT_EQ(Pictures().Pictures()[0].difficulty, EPictureDifficulty::Normal);
    EXPECT_EQ(Pictures().PlayingId(), Pictures().Pictures()[0].id);
    EXPECT_TRUE(Game::instance->PlaysOwnPicture());
}

TEST_F(MyPicturesPathTest, APictureLeftUnfinishedForAnOwnOneComesBackWithNext) {
    const std::string& first = Configs::SortedThemeConfigs().front().themeName;
    PreferenceCodec::StoreIntArray(platform.preferences, PreferenceKeys::UnlockedLevels(first),
                                   {0, 1, 2, 3});
    // The last picture won is number 3, so the launch resumes at the one after it, 4. That is the
    // unfinished picture the test must get back.
    platform.preferences.SetInt(PreferenceKeys::LAST_THEME, 0);
    platform.preferences.SetInt(PreferenceKeys::LAST_PICTURE, 3);
    Launch();
    ASSERT_EQ(Game::instance->CurrentPictureId(), 4);

    world->GetInput().PushDroppedFile(Photo("dropped.jpg").string());
    world->Frame(FRAME);
    FinishImports();
    ASSERT_TRUE(Game::instance->PlaysOwnPicture());
    // The win is posed rather than played, since only what follows it matters here.
    PoseWon();
    // Two frames hold at least one fixed step, where the win is seen.
    world->Frame(FRAME);
    world->Frame(FRAME);
    ASSERT_TRUE(Pictures().Pictures()[0].finished);

    // Next after an own picture goes back to the catalogue picture that was left, 4, and does not
    // move on to 5.
    Game::instance->Next();
    EXPECT_FALSE(Game::instance->PlaysOwnPicture());
    EXPECT_EQ(Game::instance->CurrentThemeId(), 0);
    EXPECT_EQ(Game::instance->CurrentPictureId(), 4);
}

TEST_F(MyPicturesPathTest, ARemovedPictureLeavesTheShelfAfterItsConfirmationAndStaysGone) {
    Launch();
    // Import returns the new id directly, so no frames are needed before the pictures are used.
    // Two are kept, to show that removal takes only the one asked for.
    const int kept = *Pictures().Import(Photo("a.jpg"), EPictureDifficulty::Normal);
    const int removed = *Pictures().Import(Photo("b.jpg"), EPictureDifficulty::Normal);
    ShowGallery();
    ASSERT_NE(Shelf().RemoveButtonOf(removed), nullptr);

    // Keeping it changes nothing; removing takes the card and the files.
    Tap(Shelf().RemoveButtonOf(removed)->GetGameObject());
    Tap(world->FirstComponent<RemovePicturePopup>()->keepButton->GetGameObject());
    EXPECT_NE(Shelf().CardOf(removed), nullptr);
    // The question was closed by the keep button, so it has to be opened again from the card.
    Tap(Shelf().RemoveButtonOf(removed)->GetGameObject());
    Tap(world->FirstComponent<RemovePicturePopup>()->removeButton->GetGameObject());
    EXPECT_EQ(Shelf().CardOf(removed), nullptr);
    EXPECT_NE(Shelf().CardOf(kept), nullptr);
    // The file is checked as well as the card, since a picture could leave the shelf and still
    // take up storage.
    EXPECT_FALSE(std::filesystem::exists(Pictures().PictureFile(removed)));

    // A relaunch builds the shelf afresh, so the picture would return here if its removal had not
    // been stored.
    Launch();
    ShowGallery();
    EXPECT_EQ(Shelf().CardOf(removed), nullptr);
    EXPECT_NE(Shelf().CardOf(kept), nullptr);
    ASSERT_EQ(Pictures().Pictures().size(), 1u);
}

}  // namespace
}  // namespace vistaloom::testing
