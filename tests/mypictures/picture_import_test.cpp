/*
 * Checks which files an import accepts, what it keeps of them and how it refuses the rest. One
 * test follows a good photo through to its stored picture and thumbnail. The refused files share a
 * single test body: each case makes its file in the fixture's scratch folder and names the toast
 * expected for it, and the import must then leave no entry, preference or file. The last test
 * calls the cropping step directly on images with known colours.
 */
#include <gtest/gtest.h>

#include <functional>

#include "mypictures/my_pictures_fixture.hpp"
#include "mypictures/picture_importer.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom::testing {
namespace {

// One file that must be refused. The name also ends the test's name, so it has to be unique and
// free of spaces.
struct RefusedFile {
    const char* name;
    // Writes the file under the folder and returns its path.
    std::function<std::filesystem::path(MyPicturesTest&)> make;
    const char* toast;
};

// GoogleTest finds this function by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const RefusedFile& refused, std::ostream* out) {
    *out << refused.name;
}

// Keeps the first half, so the start of the file with its header stays intact and the data breaks
// off later. The argument is a copy, so the caller's bytes are unchanged.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// Adds the parameter to the existing fixture, so the cases run with its store, toast and folder.
class RefusedImport : public MyPicturesTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_F(MyPicturesTest, AGoodImageIsKeptAsASquarePictureWithItsThumbnailAndListed) {
    // Wider than it is high, so a square result shows that the picture was cropped or scaled and
    // not merely copied.
    const auto id = pictures->Import(WritePhoto("photo.png", 640, 480), EPictureDifficulty::Hard);

    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(toast.Messages().empty());
    ASSERT_EQ(pictures->Pictures().size(), 1u);
    EXPECT_EQ(pictures->Pictures()[0].difficulty, EPictureDifficulty::Hard);
    EXPECT_FALSE(pictures->Pictures()[0].finished);
    const Image kept = ReadImage(pictures->PictureFile(*id));
    EXPECT_EQ(kept.width, PictureImporter::PICTURE_SIZE);
    EXPECT_EQ(kept.height, PictureImporter::PICTURE_SIZE);
    EXPECT_EQ(ReadImage(pictures->ThumbnailFile(*id)).width, MyPictures::THUMBNAIL_SIZE);
    // Named by the game, never by the player's file.
    EXPECT_EQ(KeptFiles(), (std::vector<std::string>{std::to_string(*id) + ".png",
                                                     std::to_string(*id) + "_thumb.png"}));
    EXPECT_EQ(Relaunch().Pictures().size(), 1u);
}

TEST_P(RefusedImport, IsToldInAToastAndNothingIsStored) {
    // The file is made here and not when the case is listed, because the scratch folder exists
    // only once SetUp has run.
    const std::filesystem::path file = GetParam().make(*this);

    EXPECT_FALSE(pictures->Import(file, EPictureDifficulty::Normal).has_value());

    // Compares the whole list, so a second toast for the same refusal would fail too.
    EXPECT_EQ(toast.Messages(), std::vector<std::string>{GetParam().toast});
    EXPECT_TRUE(pictures->Pictures().empty());
    EXPECT_FALSE(preferences.HasKey(PreferenceKeys::MY_PICTURES));
    // Also holds if the pictures folder was never created, since KeptFiles ignores the error and
    // returns an empty list.
    EXPECT_TRUE(KeptFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    MyPicturesTest, RefusedImport,
    ::testing::Values(
        RefusedFile{"MoreBytesThanAllowed",
                    [](MyPicturesTest& test) {
                        // Starts as a readable PNG and is then lengthened to one byte past the
                        // limit, so the size is the reason for the refusal.
                        const auto file = test.WritePhoto("huge.png");
                        // Sparse: no real 40 MB are written.
                        std::filesystem::resize_file(file, PictureImporter::MAX_FILE_BYTES + 1);
                        return file;
                    },
                    PictureImporter::TOO_LARGE_MESSAGE},
        RefusedFile{"WiderThanAllowed",
                    [](MyPicturesTest& test) {
                        // One pixel past the allowed side and two pixels high: the area stays
                        // tiny, so the side limit alone is tested.
                        return test.WritePhoto("wide.png", PictureImporter::MAX_SIDE + 1, 2);
                    },
                    PictureImporter::TOO_LARGE_MESSAGE},
        RefusedFile{"MorePixelsThanAllowed",
                    [](MyPicturesTest& test) {
                        // Each side allowed, the area not: refused from the header alone.
                        std::vector<std::uint8_t> png = EncodePng(Image(8, 8));
                        // 8000 by 8000 makes 64,000,000 pixels, while the image data behind the
                        // header is still that of an 8 by 8 picture.
                        const std::uint32_t side = 8000;
                        // A PNG has its width at byte 16 and its height at byte 20, after the
                        // 8-byte signature and the length and type of the first chunk. Both are
                        // stored high byte first, so 8000 is written as 0, 0, 31, 64.
                        for (int at : {16, 20}) {
                            png[at] = static_cast<std::uint8_t>(side >> 24);
                            png[at + 1] = static_cast<std::uint8_t>(side >> 16);
                            png[at + 2] = static_cast<std::uint8_t>(side >> 8);
                            png[at + 3] = static_cast<std::uint8_t>(side);
                        }
                        return test.WriteFile("claims_64_megapixels.png", png);
                    },
                    PictureImporter::TOO_LARGE_MESSAGE},
        RefusedFile{
            "TruncatedPng",
            [](MyPicturesTest& test) {
                return test.WriteFile("cut.png", Cut(EncodePng(Image(200, 100, {1, 2, 3, 255}))));
            },
            PictureImporter::UNREADABLE_MESSAGE},
        RefusedFile{"TruncatedJpeg",
                    [](MyPicturesTest& test) {
                        // Filled with a gradient, so the encoded file holds varied data. The red
                        // value wraps past 255: at x = 300 it is 44.
                        Image photo(400, 300);
                        for (int y = 0; y < photo.height; ++y) {
                            for (int x = 0; x < photo.width; ++x) {
                                photo.Set(x, y,
                                          {static_cast<std::uint8_t>(x),
                                           static_cast<std::uint8_t>(y), 90, 255});
                            }
                        }
                        return test.WriteFile("cut.jpg", Cut(EncodeJpeg(photo, 90)));
                    },
                    PictureImporter::UNREADABLE_MESSAGE},
        RefusedFile{"NotAnImage",
                    [](MyPicturesTest& test) {
                        // Plain text under a .png name: the contents decide, not the extension.
                        const std::string text = "name,score\nAda,3\n";
                        return test.WriteFile("scores.png",
                                              std::vector<std::uint8_t>(text.begin(), text.end()));
                    },
                    PictureImporter::UNREADABLE_MESSAGE},
        RefusedFile{"MissingFile",
                    [](MyPicturesTest& test) { return test.root / "never_written.jpg"; },
                    PictureImporter::UNREADABLE_MESSAGE}),
    [](const ::testing::TestParamInfo<RefusedFile>& refused) { return refused.param.name; });

// Off centre, a band that must be cut away on each long side; the square between them holds
// four coloured quadrants that must land in the picture's quadrants.
TEST(PictureImporterTest, TheSquareAroundTheCentreIsKeptAndScaled) {
    // The landscape is 320 by 200, and the square to keep covers x from 60 to 259. The portrait is
    // the same turned on its side, with the bands above and below.
    constexpr int BAND = 60;
    constexpr int SIDE = 200;
    const glm::u8vec4 band{255, 0, 0, 255};
    // Indexed by row and then column, as in the checks at the end.
    const glm::u8vec4 quadrants[2][2] = {{{0, 255, 0, 255}, {255, 255, 0, 255}},
                                         {{0, 255, 255, 255}, {255, 0, 255, 255}}};
    Image landscape(SIDE + 2 * BAND, SIDE, band);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // Integer division picks the quadrant: x = 99 gives 198 / 200 = 0 and x = 100 gives
            // 200 / 200 = 1.
            landscape.Set(BAND + x, y, quadrants[y * 2 / SIDE][x * 2 / SIDE]);
        }
    }
    Image portrait(SIDE, SIDE + 2 * BAND, band);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            portrait.Set(x, BAND + y, quadrants[y * 2 / SIDE][x * 2 / SIDE]);
        }
    }

    for (const Image& image : {landscape, portrait}) {
        const Image square = PictureImporter::SquarePicture(image, 512);
        ASSERT_EQ(square.width, 512);
        ASSERT_EQ(square.height, 512);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                // The middle of each quadrant, and a pixel by the picture's outer edge.
                EXPECT_EQ(square.At(128 + 256 * column, 128 + 256 * row), quadrants[row][column]);
                // Gives 2 and 509 in a picture whose last pixel is 511. A crop that was off centre
                // would bring the red band in at one of these edges.
                EXPECT_EQ(square.At(2 + 507 * column, 2 + 507 * row), quadrants[row][column]);
            }
        }
    }
}

}  // namespace
}  // namespace vistaloom::testing
