/*
 * Checks how a picture is laid over a background and what happens to the result when it is shared
 * or saved. The AddWatermark tests work on bare images, one for position and one for blending. The
 * fixture's tests go through the whole path: compose, hand over to a share sheet or gallery, then
 * turn the answer into a toast and an analytics event. The fakes hold back their answers until
 * Answer is called, so a test can look at the state in between.
 */
#include "services/picture_save_utils.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "analytics/analytics_wrapper.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "platform/fake_analytics_client.hpp"
#include "platform/fake_gallery_saver.hpp"
#include "platform/fake_share_sheet.hpp"
#include "platform/fake_toast.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

constexpr glm::u8vec4 SKY{40, 120, 220, 255};
constexpr glm::u8vec4 PICTURE{250, 200, 30, 255};

// The pixel at column x, row y counted from the bottom, as the centring counts them.
glm::u8vec4 FromBottom(const Image& image, int x, int y) {
    // Image rows count from the top, so in an image 9 high, y = 0 reads row 8.
    return image.At(x, image.height - 1 - y);
}

::testing::AssertionResult Near(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance = 0) {
    // Compares alpha as well as the colours. The default tolerance of 0 asks for an exact match;
    // callers allow more where blending, scaling or JPEG compression may shift a value.
    for (int c = 0; c < 4; ++c) {
        if (std::abs(int(actual[c]) - int(expected[c])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                   << int(actual.a) << ") instead of (" << int(expected.r) << ", "
                   << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(AddWatermarkTest, CentresThePictureWithTruncatedOffsets) {
    struct Case {
        glm::ivec2 background;
        glm::ivec2 picture;
        glm::ivec2 lowerLeft;
    };
    // The expected offset is half the spare size, rounded down: (1080 - 1024) / 2 = 28 and (1920 -
    // 1024) / 2 = 448, while 57 / 2 gives 28 and 3 / 2 gives 1.
    const Case cases[] = {
        {{1080, 1920}, {1024, 1024}, {28, 448}},
        {{61, 9}, {4, 9}, {28, 0}},  // 57 wider: the spare column stays on the right
        {{4, 8}, {4, 5}, {0, 1}},    // 3 taller: the spare row stays at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.background.x << "x" << c.background.y);
        Image background(c.background.x, c.background.y, SKY);
        const Image picture(c.picture.x, c.picture.y, PICTURE);
        PictureSaveUtils::AddWatermark(background, picture);
        const glm::ivec2 a = c.lowerLeft;
        // The upper right corner, still inside the picture: for the second case 28 + 4 - 1 = 31.
        // Both corners must show the picture and the pixels just beyond them the background, which
        // pins the offset and the size at once.
        const glm::ivec2 b = c.lowerLeft + c.picture - 1;
        EXPECT_TRUE(Near(FromBottom(background, a.x, a.y), PICTURE));
        EXPECT_TRUE(Near(FromBottom(background, b.x, b.y), PICTURE));
        // Where the picture touches an edge of the background there is no pixel beyond it to read,
        // as below the second case, whose offset is 0.
        if (a.x > 0) {
            EXPECT_TRUE(Near(FromBottom(background, a.x - 1, a.y), SKY));
        }
        if (a.y > 0) {
            EXPECT_TRUE(Near(FromBottom(background, a.x, a.y - 1), SKY));
        }
        if (b.x + 1 < c.background.x) {
            EXPECT_TRUE(Near(FromBottom(background, b.x + 1, b.y), SKY));
        }
        if (b.y + 1 < c.background.y) {
            EXPECT_TRUE(Near(FromBottom(background, b.x, b.y + 1), SKY));
        }
    }
}

TEST(AddWatermarkTest, BlendsEveryChannelByThePictureAlpha) {
    // The background is itself translucent, so the test sees what happens to its alpha. At picture
    // alpha 128, t is 0.502: red goes from 200 to 99.6, green from 100 to 150.2, blue from 50 to
    // 150.4 and alpha from 100 to 114.1.
    const glm::u8vec4 below{200, 100, 50, 100};
    struct Case {
        std::uint8_t alpha;
        glm::u8vec4 expected;
    };
    const Case cases[] = {
        {0, below},
        // t = 128 / 255: each channel b + (p - b) t, alpha included, to the nearest step.
        {128, {100, 150, 150, 114}},
        {255, {0, 200, 250, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alpha));
        Image background(1, 1, below);
        const Image picture(1, 1, {0, 200, 250, c.alpha});
        PictureSaveUtils::AddWatermark(background, picture);
        // One step of tolerance allows for rounding either way.
        EXPECT_TRUE(Near(background.At(0, 0), c.expected, 1));
    }
}

class PictureSaveUtilsTest : public ::testing::Test {
protected:
    // The services are handed over as pointers to the fixture's own fakes, and the analytics
    // wrapper gets one too. These are static settings, so the state left by an earlier test is
    // reset first.
    PictureSaveUtilsTest() {
        World::ResetStatics();
        PictureSaveUtils::Services services;
        services.shareSheet = &shareSheet;
        services.gallerySaver = &gallery;
        services.toast = &toast;
        services.cacheFolder = ScratchFolder();
        services.shareLink = "https://vistaloom.app/get";
        PictureSaveUtils::Init(services);
        AnalyticsWrapper::Init(&analytics, 7);
    }
    ~PictureSaveUtilsTest() override {
        // Runs before the fakes are destroyed, so the static wrapper does not keep a pointer to a
        // client that is gone.
        AnalyticsWrapper::Init(nullptr, 0);
        World::ResetStatics();
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics.Events()) {
            names.push_back(event.name);
        }
        return names;
    }

    FakeShareSheet shareSheet;
    FakeGallerySaver gallery;
    FakeToast toast;
    FakeAnalyticsClient analytics;
    // With these sizes the picture covers columns 28 to 91 and rows 48 to 111 of the result, which
    // is where the sample points of the share test come from.
    const Texture background{Image(120, 160, SKY)};
    const Texture picture{Image(64, 64, PICTURE)};
};

TEST_F(PictureSaveUtilsTest, ShareWritesTheComposedJpegAndHandsItOver) {
    PictureSaveUtils::ShareCurrentPicture(picture, background, "Wild Animals3");
    ASSERT_EQ(shareSheet.Requests().size(), 1u);
    const ShareRequest& request = shareSheet.Requests().front();
    EXPECT_EQ(request.file.filename(), "shared img.jpg");
    EXPECT_EQ(request.text, "Play with me #vistaloom");
    EXPECT_EQ(request.link, "https://vistaloom.app/get");
    EXPECT_TRUE(toast.Messages().empty()) << "no toast when a share starts";

    std::ifstream in(request.file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 2u);
    // FF D8 is the marker that starts a JPEG file.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8) << "a JPEG";
    const Image shared = DecodeImage(bytes.data(), bytes.size());
    EXPECT_EQ(shared.width, 120);
    EXPECT_EQ(shared.height, 160);
    // The centre lies in the picture. The corner at (3, 3) and the point at row 20, above the
    // picture's first row 48, lie in the background. JPEG is lossy, hence the tolerance of 12.
    EXPECT_TRUE(Near(shared.At(60, 80), PICTURE, 12));
    EXPECT_TRUE(Near(shared.At(3, 3), SKY, 12));
    EXPECT_TRUE(Near(shared.At(60, 20), SKY, 12));
}

TEST_F(PictureSaveUtilsTest, TheShareSheetsAnswerDecidesToastAndEvent) {
    struct Case {
        EShareResult result;
        std::vector<std::string> toasts;
        std::vector<std::string> events;
    };
    // A confirmed share gives a toast and an event, a refused one gives a toast alone, and an
    // unknown outcome gives neither. The event name takes the picture's name with the space turned
    // into an underscore.
    const Case cases[] = {
        {EShareResult::Shared, {"picture shared"}, {"level_share_Wild_Animals3"}},
        {EShareResult::NotShared, {"share failed"}, {}},
        {EShareResult::Undetermined, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // Fresh fakes for each case, so messages and events do not pile up from one case to the
        // next. The share sheet is shared, and its count of 1 shows that earlier requests are
        // already answered.
        FakeToast caseToast;
        FakeAnalyticsClient caseAnalytics;
        PictureSaveUtils::Services services;
        services.shareSheet = &shareSheet;
        services.toast = &caseToast;
        services.cacheFolder = ScratchFolder();
        PictureSaveUtils::Init(services);
        AnalyticsWrapper::Init(&caseAnalytics, 7);
        PictureSaveUtils::ShareCurrentPicture(picture, background, "Wild Animals3");
        EXPECT_EQ(shareSheet.Answer(c.result), 1);
        EXPECT_EQ(caseToast.Messages(), c.toasts);
        std::vector<std::string> names;
        for (const auto& event : caseAnalytics.Events()) {
            names.push_back(event.name);
        }
        EXPECT_EQ(names, c.events);
        // The analytics fake ends with this pass of the loop, so the wrapper has to let go of it
        // here.
        AnalyticsWrapper::Init(nullptr, 0);
    }
}

TEST_F(PictureSaveUtilsTest, ASaveRunsOneAtATimeAndReportsEitherWay) {
    // The first save stays open until the gallery answers. The second call in between leaves no
    // toast and no gallery request, and it is not queued for later.
    PictureSaveUtils::SaveCurrentPicture(picture, background, "Sea Life4");
    PictureSaveUtils::SaveCurrentPicture(picture, background, "Toys2");
    EXPECT_EQ(toast.Messages(), std::vector<std::string>{"saving"}) << "the second is ignored";
    ASSERT_EQ(gallery.Saves().size(), 1u);
    EXPECT_EQ(gallery.Saves()[0].album, "Vistaloom");
    EXPECT_EQ(gallery.Saves()[0].fileName, "Sea Life4");
    EXPECT_EQ(gallery.Saves()[0].image.width, 120);
    EXPECT_TRUE(PictureSaveUtils::Saving());

    // A failed save also ends the busy state, otherwise the next one would be ignored.
    gallery.Answer(false);
    EXPECT_FALSE(PictureSaveUtils::Saving());
    PictureSaveUtils::SaveCurrentPicture(picture, background, "Toys2");
    gallery.Answer(true);
    EXPECT_EQ(toast.Messages(),
              (std::vector<std::string>{"saving", "save failed", "saving", "picture saved"}));
    // The failed save has its event too, unlike a failed share. The ignored call added none, so
    // Toys2 appears once.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_save_Sea_Life4", "level_save_Toys2"}));
}

TEST_F(PictureSaveUtilsTest, APictureLargerThanTheBackgroundIsScaledDownToFit) {
    // Twice as wide as the background but less high, so the width decides the scale: 120 / 240.
    Image wide(240, 60, PICTURE);
    const Image composed = PictureSaveUtils::Compose(Texture(std::move(wide)), background);
    ASSERT_EQ(composed.width, 120);
    // Scaled by one half to 120 x 30, centred: rows 65 to 94 from the top.
    EXPECT_TRUE(Near(composed.At(0, 80), PICTURE, 2));
    // The first and last columns both show the picture, so it spans the full width. Rows 60 and
    // 100 lie just outside it and keep the background.
    EXPECT_TRUE(Near(composed.At(119, 80), PICTURE, 2));
    EXPECT_TRUE(Near(composed.At(60, 60), SKY, 2));
    EXPECT_TRUE(Near(composed.At(60, 100), SKY, 2));
}

TEST_F(PictureSaveUtilsTest, AShareThatCannotWriteItsFileFails) {
    PictureSaveUtils::Services services;
    services.shareSheet = &shareSheet;
    services.toast = &toast;
    // This folder is never created, so the JPEG cannot be written. The failure has to be reported
    // at once, without opening the share sheet for a file that does not exist.
    services.cacheFolder = ScratchFolder() / "missing";
    PictureSaveUtils::Init(services);
    PictureSaveUtils::ShareCurrentPicture(picture, background, "Toys2");
    EXPECT_TRUE(shareSheet.Requests().empty());
    EXPECT_EQ(toast.Messages(), std::vector<std::string>{"share failed"});
}

}  // namespace
}  // namespace vistaloom
