/*
 * Imports pictures through the fixture, then relaunches on the same preferences and data folder to
 * see what survives. The list of pictures sits in the preferences and the image files in the data
 * folder, so the tests damage one side and check what loading makes of the other. Relaunch
 * destroys the old world and replaces the pictures pointer, so go through the member again
 * afterwards and keep no older reference. The last test needs neither side, as a template follows
 * from the picture alone.
 */
#include <gtest/gtest.h>

#include "mypictures/my_pictures_fixture.hpp"
#include "progress/preference_keys.hpp"
#include "support/log_capture.hpp"

namespace vistaloom::testing {
namespace {

TEST_F(MyPicturesTest, ARemovedPictureIsGoneWithItsFilesAfterARelaunch) {
    const int first = *pictures->Import(WritePhoto("a.png"), EPictureDifficulty::Easy);
    const int second = *pictures->Import(WritePhoto("b.png"), EPictureDifficulty::Normal);

    EXPECT_TRUE(pictures->Remove(first));
    // The first call took the entry out, so the same id is now unknown and the answer is false.
    EXPECT_FALSE(pictures->Remove(first));

    Relaunch();
    EXPECT_EQ(Ids(), std::vector<int>{second});
    // KeptFiles sorts by byte value, and '.' comes before '_', so with id 2 the order is 2.png,
    // then 2_thumb.png.
    EXPECT_EQ(KeptFiles(), (std::vector<std::string>{std::to_string(second) + ".png",
                                                     std::to_string(second) + "_thumb.png"}));
    // An id is never given again: it named a file.
    EXPECT_GT(*pictures->Import(WritePhoto("c.png"), EPictureDifficulty::Hard), second);
}

TEST_F(MyPicturesTest, ADamagedOrMissingFileRemovesOnlyItsOwnEntryAtLoad) {
    std::vector<int> ids;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        ids.push_back(*pictures->Import(WritePhoto(name), EPictureDifficulty::Normal));
    }
    // Cut short, thumbnail gone, picture gone; the first stays whole.
    std::filesystem::resize_file(pictures->PictureFile(ids[1]), 2000);
    std::filesystem::remove(pictures->ThumbnailFile(ids[2]));
    std::filesystem::remove(pictures->PictureFile(ids[3]));
    // Left by a crash halfway through an import: no entry names it.
    std::filesystem::copy_file(pictures->PictureFile(ids[0]),
                               dataFolder / MyPictures::FOLDER / "99.png");
    // Left by imports killed in the middle of a write, one of them over a listed picture.
    for (const std::string& partial :
         {std::string("99.png.part4242"), std::to_string(ids[0]) + ".png.part77",
          std::to_string(ids[0]) + "_thumb.png.part77"}) {
        std::filesystem::copy_file(pictures->PictureFile(ids[0]),
                                   dataFolder / MyPictures::FOLDER / partial);
    }
    // Must exist before the relaunch, because the messages checked below are logged while the list
    // loads.
    LogCapture log;

    Relaunch();

    EXPECT_EQ(Ids(), std::vector<int>{ids[0]});
    for (int gone : {ids[1], ids[2], ids[3]}) {
        EXPECT_TRUE(log.Contains("picture " + std::to_string(gone) + " are missing or damaged"));
    }
    EXPECT_TRUE(log.Contains("99.png.part4242 is a write that never finished"));
    EXPECT_EQ(KeptFiles(), (std::vector<std::string>{std::to_string(ids[0]) + ".png",
                                                     std::to_string(ids[0]) + "_thumb.png"}));
    // A further launch starts from what the clean-up left, and the one whole picture must still be
    // there.
    EXPECT_EQ(Relaunch().Pictures().size(), 1u);
}

TEST_F(MyPicturesTest, AnUnreadableListKeepsThePicturesFiles) {
    const int id = *pictures->Import(WritePhoto("a.png"), EPictureDifficulty::Normal);
    // Replaces only the stored list; the image files from the import stay on disk, now with no
    // entry naming them.
    preferences.SetString(PreferenceKeys::MY_PICTURES, "{not json");

    Relaunch();

    EXPECT_TRUE(pictures->Pictures().empty());
    EXPECT_TRUE(std::filesystem::exists(pictures->PictureFile(id)));
}

TEST_F(MyPicturesTest, WithoutADataFolderNothingIsKeptAndThePlayerIsTold) {
    // Cleared after SetUp, so only the import meets the empty path; WritePhoto still works because
    // it writes under root.
    pictures->dataFolder.clear();

    EXPECT_FALSE(pictures->Import(WritePhoto("a.png"), EPictureDifficulty::Normal).has_value());

    EXPECT_EQ(toast.Last(), MyPictures::NOT_SAVED_MESSAGE);
    EXPECT_FALSE(preferences.HasKey(PreferenceKeys::MY_PICTURES));
}

TEST(MyPictureTemplateTest, HarderPicturesAreCutIntoMorePiecesTheSameWayEveryTime) {
    MyPicture picture;
    picture.id = 3;
    // Starting at 0 makes the first pass demand that even Easy has at least one extra point.
    int lastPoints = 0;
    for (EPictureDifficulty difficulty :
         {EPictureDifficulty::Easy, EPictureDifficulty::Normal, EPictureDifficulty::Hard}) {
        picture.difficulty = difficulty;
        const PictureTemplate made = MyPictures::TemplateOf(picture);
        EXPECT_GT(made.extraPoints, lastPoints);
        // The template is computed afresh here, so an equal seed shows that it depends on the
        // picture and not on the call.
        EXPECT_EQ(made.seed, MyPictures::TemplateOf(picture).seed);
        EXPECT_NE(made.seed, -1);
        lastPoints = made.extraPoints;
    }
}

}  // namespace
}  // namespace vistaloom::testing
