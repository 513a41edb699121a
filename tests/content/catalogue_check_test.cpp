// Loads the built catalogue the way the game does and checks what the game relies on: valid
// records, a playable first theme with its lessons, every referenced file present, sane cut
// settings. Needs the content pipeline's output in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/configs.hpp"
#include "engine/assets/resources.hpp"
#include "engine/render/image.hpp"

namespace vistaloom {
namespace {

// The first three pictures in sorted order count as the lessons. The first test makes sure they
// all lie in the first theme and need no unlocking.
constexpr int LESSON_COUNT = 3;
constexpr int PICTURE_PIXELS = 1024;

// Width and height from a PNG's or a JPEG's header, as the game reads them.
ImageHeader HeaderOf(const std::string& resource) {
    std::ifstream in(Resources::Resolve(resource), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const std::optional<ImageHeader> header = ReadImageHeader(bytes.data(), bytes.size());
    EXPECT_TRUE(header.has_value()) << resource << " is neither a PNG nor a JPEG";
    return header.value_or(ImageHeader{});
}

// An empty name gets its own message and is not resolved, so a forgotten field and a lost file
// read differently in the report.
void ExpectResource(const std::string& resource, const std::string& what) {
    EXPECT_FALSE(resource.empty()) << what << " names no file";
    if (!resource.empty()) {
        EXPECT_NO_THROW(Resources::Resolve(resource)) << what;
    }
}

// Pieces a cut gives, roughly: two triangles per triangulation point.
int EstimatedPieces(const PictureTemplate& t) {
    // An empty outline counts as four points. With 10 extra points that gives 2 * (10 + 4) = 28
    // pieces.
    const int outline = t.outlinePath.empty() ? 4 : static_cast<int>(t.outlinePath.size());
    return 2 * (t.extraPoints + outline);
}

class BuiltCatalogueTest : public ::testing::Test {
protected:
    // Configs keeps its catalogue in static state, so it is dropped before each test to force a
    // load of the built one, and afterwards so that nothing is left for other tests.
    void SetUp() override { Configs::ResetForTests(); }
    void TearDown() override { Configs::ResetForTests(); }
};

TEST_F(BuiltCatalogueTest, LoadsWithAPlayableFirstThemeAndDistinctOrders) {
    const auto& themes = Configs::SortedThemeConfigs();
    ASSERT_FALSE(themes.empty());
    EXPECT_EQ(themes.size(), Configs::themeConfigs().size());
    EXPECT_EQ(themes[0].themeUnlockType, EThemeUnlockType::None);
    // An assertion rather than an expectation, because the loop below indexes the first three
    // pictures.
    ASSERT_GE(themes[0].pictures.size(), size_t(LESSON_COUNT));
    for (int i = 0; i < LESSON_COUNT; ++i) {
        EXPECT_EQ(themes[0].pictures[i].unlockType, EPictureUnlockType::None) << "lesson " << i;
    }
    std::set<int> orders;
    // Picture keys (theme name + picture id) name stored progress and gallery buttons.
    std::set<std::string> pictureKeys;
    for (const ThemeConfig& theme : themes) {
        EXPECT_TRUE(orders.insert(theme.order).second) << theme.themeName << " repeats an order";
        for (size_t i = 0; i < theme.pictures.size(); ++i) {
            // Name and index are joined with no separator, so distinct themes can still collide:
            // picture 10 of "Farm" and picture 0 of "Farm1" would both be "Farm10".
            const std::string key = theme.themeName + std::to_string(i);
            EXPECT_TRUE(pictureKeys.insert(key).second) << key << " is not unique";
        }
        const int type = static_cast<int>(theme.themeUnlockType);
        EXPECT_TRUE(type >= 0 && type <= 2) << theme.themeName;
        if (theme.themeUnlockType != EThemeUnlockType::None) {
            // The count must be positive only for themes that are locked; a theme of type None may
            // leave it at zero.
            EXPECT_GT(theme.unlockCount, 0) << theme.themeName;
        }
        EXPECT_FALSE(theme.pictures.empty()) << theme.themeName;
        for (const PictureConfig& picture : theme.pictures) {
            // The range has to be checked here because loading lets unknown numbers through: the
            // catalogue fixture in configs_test.cpp keeps an unlock type of 7.
            const int pictureType = static_cast<int>(picture.unlockType);
            EXPECT_TRUE(pictureType == 0 || pictureType == 1) << picture.template_.name;
        }
    }
    EXPECT_GT(Configs::appVersion(), 0);
}

// The themes that open by finished count come along the play order, each reachable without a
// single advert: its count is at most the free pictures of the themes open before it. The first
// one shows a lock early, and none is far from the one before.
TEST_F(BuiltCatalogueTest, CountThemesOpenInPlayOrderWithinReachAndCloseTogether) {
    constexpr int FIRST_LOCK_WITHIN = 30;
    constexpr int MOST_PICTURES_BETWEEN = 20;
    int reachable = 0;
    int previousCount = 0;
    bool firstLock = true;
    for (const ThemeConfig& theme : Configs::SortedThemeConfigs()) {
        if (theme.themeUnlockType == EThemeUnlockType::Ads) {
            continue;
        }
        if (theme.themeUnlockType == EThemeUnlockType::Completion) {
            EXPECT_LE(theme.unlockCount, reachable) << theme.themeName << " is out of reach";
            EXPECT_GT(theme.unlockCount, previousCount) << theme.themeName << " opens out of order";
            EXPECT_LE(theme.unlockCount - previousCount, MOST_PICTURES_BETWEEN) << theme.themeName;
            if (firstLock) {
                EXPECT_LE(theme.unlockCount, FIRST_LOCK_WITHIN) << theme.themeName;
                firstLock = false;
            }
            previousCount = theme.unlockCount;
        }
        reachable += static_cast<int>(std::count_if(
            theme.pictures.begin(), theme.pictures.end(), [](const PictureConfig& picture) {
                return picture.unlockType == EPictureUnlockType::None;
            }));
    }
}

TEST_F(BuiltCatalogueTest, EveryReferencedFileIsThere) {
    for (const ThemeConfig& theme : Configs::SortedThemeConfigs()) {
        EXPECT_FALSE(theme.winAudio.empty()) << theme.themeName;
        for (const std::string& clip : theme.winAudio) {
            ExpectResource(clip, theme.themeName + " win sound");
        }
        if (theme.themeUnlockType == EThemeUnlockType::Ads) {
            ExpectResource(theme.background, theme.themeName + " card background");
        }
        for (const PictureConfig& picture : theme.pictures) {
            const std::string what = theme.themeName + " / " + picture.template_.name;
            ExpectResource(picture.template_.image, what + " image");
            ExpectResource(picture.sprite, what + " sprite");
            ExpectResource(picture.thumbnail, what + " thumbnail");
            if (!picture.sprite.empty()) {
                const ImageHeader size = HeaderOf(picture.sprite);
                EXPECT_EQ(size.width, PICTURE_PIXELS) << what;
                EXPECT_EQ(size.height, PICTURE_PIXELS) << what;
            }
        }
    }
    // What the scene takes from the pipeline besides the records.
    for (const char* resource :
         {"Music/track_1.ogg", "Music/track_2.ogg", "Music/track_3.ogg", "Sounds/click.ogg",
          "Fonts/Comfortaa-Regular.ttf", "Fonts/Comfortaa-Bold.ttf",
          "Fonts/MaterialIcons-Regular.ttf", "Share/share_background.png", "credits.txt"}) {
        ExpectResource(resource, resource);
    }
    const ImageHeader share = HeaderOf("Share/share_background.png");
    EXPECT_GT(share.width, PICTURE_PIXELS);
    EXPECT_GT(share.height, PICTURE_PIXELS);
}

TEST_F(BuiltCatalogueTest, CutSettingsAreSaneAndLessonsHaveTheFewestPieces) {
    const auto& themes = Configs::SortedThemeConfigs();
    // Both start at values that the first estimate replaces. If there were no picture after the
    // lessons, smallestLater would stay at 2^30 and the last check would pass.
    int largestLesson = 0;
    int smallestLater = 1 << 30;
    int index = 0;
    for (const ThemeConfig& theme : themes) {
        for (const PictureConfig& picture : theme.pictures) {
            const PictureTemplate& t = picture.template_;
            const std::string what = theme.themeName + " / " + t.name;
            EXPECT_FALSE(t.name.empty()) << what;
            EXPECT_GT(t.boxSize.x, 0) << what;
            EXPECT_GT(t.boxSize.y, 0) << what;
            // Random points are drawn over the sprite; a box that leaves the sprite would let a
            // piece fall outside the depth ball.
            EXPECT_LE(std::abs(t.boxOffset.x) + t.boxSize.x / 2, t.spriteSize.x / 2 + 1e-4f)
                << what;
            // With a sprite 6 high and a box 4 high, an offset of 1 gives 1 + 2 = 3 and just
            // touches the edge, while -1.5 gives 3.5 and fails. The small tolerance absorbs float
            // rounding.
            EXPECT_LE(std::abs(t.boxOffset.y) + t.boxSize.y / 2, t.spriteSize.y / 2 + 1e-4f)
                << what;
            // One or two points enclose no area, so an outline has either none or at least three.
            EXPECT_TRUE(t.outlinePath.empty() || t.outlinePath.size() >= 3) << what;
            EXPECT_GE(t.extraPoints, 0) << what;
            EXPECT_EQ(t.subshatterSteps, 0) << what;
            EXPECT_EQ(t.shatterType, EShatterType::Triangle) << what;
            const int pieces = EstimatedPieces(t);
            // 8 is what a picture with no outline and no extra points gives, 2 * (0 + 4). A
            // three-point outline needs at least one extra point to reach it, since 2 * 3 is only
            // 6.
            EXPECT_GE(pieces, 8) << what;
            EXPECT_LE(pieces, 1000) << what;
            if (index < LESSON_COUNT) {
                largestLesson = std::max(largestLesson, pieces);
            } else {
                smallestLater = std::min(smallestLater, pieces);
            }
            // Counts on across themes instead of restarting in each, so only the first pictures of
            // the whole sorted catalogue are taken as lessons.
            ++index;
        }
    }
    EXPECT_LT(largestLesson, smallestLater);
}

}  // namespace
}  // namespace vistaloom
