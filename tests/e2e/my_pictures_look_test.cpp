// The "My pictures" shelf, its questions and a played own picture on every screen shape: the
// cards stay square two to a row inside the screen, the "+" card is last, the questions' cards fit
// the screen. Each shape is captured for a person to look over: the shelf, the difficulty
// question, the removal question and the picture being played.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game_session.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "mypictures/difficulty_popup.hpp"
#include "mypictures/my_pictures.hpp"
#include "mypictures/my_pictures_record.hpp"
#include "mypictures/my_pictures_shelf.hpp"
#include "mypictures/remove_picture_popup.hpp"
#include "platform/file_writer.hpp"
#include "platform/paths.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom::testing {
namespace {

// A photo-like image: a sky over rolling hills, a sun whose place and colours vary with `seed`.
Image Landscape(int width, int height, int seed) {
    Image image(width, height);
    // Seeds 0, 1 and 2 put the sun at 0.25, 0.45 and 0.65 of the width, and seed 3 starts over.
    const float sunX = 0.25f + 0.2f * static_cast<float>(seed % 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples at pixel centres, which keeps both coordinates strictly between 0 and 1.
            const float u = (x + 0.5f) / width;
            const float v = (y + 0.5f) / height;
            // The ridge stays between 0.52 and 0.68 of the height, so neither of the divisions
            // below can be by zero.
            const float ridge = 0.6f + 0.08f * std::sin(u * (6.0f + seed) + seed);
            glm::vec3 color =
                v < ridge ? glm::mix(glm::vec3(0.35f, 0.55f + 0.1f * seed, 0.9f),
                                     glm::vec3(0.95f, 0.75f, 0.6f), v / ridge)
                          : glm::mix(glm::vec3(0.3f, 0.6f, 0.25f), glm::vec3(0.15f, 0.35f, 0.15f),
                                     (v - ridge) / (1.0f - ridge));
            // Measured in pixels and not in fractions, so the sun is round at any aspect ratio. At
            // a height of 900 its radius is 72 pixels.
            const float sun = glm::length(glm::vec2((u - sunX) * width, (v - 0.3f) * height));
            if (v < ridge && sun < 0.08f * height) {
                color = glm::vec3(1.0f, 0.92f, 0.5f);
            }
            // Clamped before the cast, because the sky's green passes 1 for seeds above 4 and a
            // float outside a byte's range has no defined conversion.
            image.Set(x, y,
                      {static_cast<std::uint8_t>(std::clamp(color.r, 0.0f, 1.0f) * 255.0f),
                       static_cast<std::uint8_t>(std::clamp(color.g, 0.0f, 1.0f) * 255.0f),
                       static_cast<std::uint8_t>(std::clamp(color.b, 0.0f, 1.0f) * 255.0f), 255});
        }
    }
    return image;
}

// Each screen shape gets its own run with a scratch folder as the device's storage. Pictures are
// imported in one launch and looked at in a second, so the shelf is built from what was stored.
class MyPicturesLookTest : public GameSession, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        GameSession::SetUp();
        root = ScratchFolder();
        folders = std::make_unique<Paths>(Paths::UnderRoot(root / "device"));
        // The session only borrows this pointer, and it is set before the first launch. The
        // fixture owns the folders behind it.
        paths = folders.get();
        StoreFirstThemeFinished(3);
    }

    // Three pictures kept, the first two finished; the launch that kept them is closed.
    void KeepThreePictures() {
        Launch();
        for (int seed = 0; seed < 3; ++seed) {
            const std::filesystem::path file = root / ("photo" + std::to_string(seed) + ".jpg");
            // The widths are 1200, 900 and 600 at a height of 900, so a wide, a square and a tall
            // photo all go through the import.
            WriteFileReplacing(file, EncodeJpeg(Landscape(1200 - 300 * seed, 900, seed), 90));
            ASSERT_TRUE(scene.myPictures.pictures->Import(file, EPictureDifficulty::Normal));
        }
        // Read after the imports, so that it holds all three pictures, then changed and written
        // back for the next launch. The third stays unfinished, so the shelf has both kinds of
        // card to show.
        MyPicturesRecord record = MyPicturesRecord::Read(platform.preferences);
        record.pictures[0].finished = true;
        record.pictures[1].finished = true;
        record.Store(platform.preferences);
        world.reset();
    }

    void Frames(float seconds) {
        // Counts whole frames and drops a remainder: time for 2.5 frames runs 2.
        for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) {
            world->Frame(FRAME);
        }
    }

    void Capture(const char* what) {
        const glm::ivec2 screen = GetParam();
        WritePng(OutputFile("mypictures_" + std::to_string(screen.x) + "x" +
                            std::to_string(screen.y) + "_" + what + ".png"),
                 renderer->CaptureFrame());
    }

    UiRect ScreenRect(GameObject& object) const {
        // The canvas is looked up from the object itself, so the scale is right for whichever
        // canvas holds it, shelf or question.
        const Canvas* canvas = object.GetComponentInParent<Canvas>();
        const UiRect rect = RectTransform::Of(object).Rect();
        const float scale = canvas->ScaleFactor();
        return {rect.min * scale, rect.max * scale};
    }

    void ExpectOnScreen(GameObject& object) const {
        const UiRect rect = ScreenRect(object);
        const glm::ivec2 screen = GetParam();
        // Half a pixel of slack on each side absorbs rounding in the scaling.
        EXPECT_GE(rect.min.x, -0.5f) << object.Name();
        EXPECT_GE(rect.min.y, -0.5f) << object.Name();
        EXPECT_LE(rect.max.x, screen.x + 0.5f) << object.Name();
        EXPECT_LE(rect.max.y, screen.y + 0.5f) << object.Name();
    }

    std::filesystem::path root;
    // Must outlive each launch that uses `paths`, which points into it.
    std::unique_ptr<Paths> folders;
};

TEST_P(MyPicturesLookTest, TheShelfItsQuestionsAndAPlayedPictureFitTheScreen) {
    const glm::ivec2 screen = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartGl(screen));
    ASSERT_NO_FATAL_FAILURE(KeepThreePictures());
    // The first world's end set the screen back.
    Screen::SetSize(screen.x, screen.y);
    Launch();
    world->SetDrawHook([this](World& drawn) { GameScene::DrawFrame(drawn, *renderer); });
    Game::instance->GoToMenu();
    Frames(0.5f);
    MyPicturesShelf& shelf = *scene.myPictures.shelf;
    const std::vector<MyPicture> pictures = scene.myPictures.pictures->Pictures();
    ASSERT_EQ(pictures.size(), 3u);
    ASSERT_NE(shelf.AddCard(), nullptr);
    // The list's end: the shelf is the last theme.
    scene.gallery.scroll->ScrollTo(1e6f);
    // Lets the scrolled list settle before the capture and before card positions are read.
    Frames(1.5f);
    Capture("shelf");

    const UiRect plus = ScreenRect(shelf.AddCard()->GetGameObject());
    // Only the "+" card is tested for being square. The picture cards are then held to its width
    // and height, which makes them square too.
    EXPECT_NEAR(plus.Size().x, plus.Size().y, 1.0f);
    for (const MyPicture& picture : pictures) {
        const UiRect card = ScreenRect(shelf.CardOf(picture.id)->GetGameObject());
        EXPECT_NEAR(card.Size().x, plus.Size().x, 1.0f);
        EXPECT_NEAR(card.Size().y, plus.Size().y, 1.0f);
        // Checked from side to side only, since the list scrolls and a row may lie partly above or
        // below the screen.
        EXPECT_GE(card.min.x, -0.5f);
        EXPECT_LE(card.max.x, screen.x + 0.5f);
        // The card's icon is shown for a finished picture and hidden otherwise: on for the first
        // two, off for the third.
        EXPECT_EQ(shelf.CardOf(picture.id)->icon->GetGameObject().ActiveSelf(), picture.finished);
    }
    // The "+" card follows the third picture in its row.
    EXPECT_GT(plus.min.x, ScreenRect(shelf.CardOf(pictures[2].id)->GetGameObject()).max.x);

    shelf.AskForPicture();
    Frames(0.5f);
    Capture("difficulty");
    const DifficultyPopup* question = world->FirstComponent<DifficultyPopup>();
    ASSERT_NE(question, nullptr);
    for (const Button* button : {question->easyButton, question->normalButton, question->hardButton,
                                 question->backButton}) {
        ExpectOnScreen(button->GetGameObject());
    }
    // The question is left through its own back button before the next one is asked, so the two
    // never share a capture. The pointer is not used after this.
    question->backButton->onClick.Invoke();
    Frames(0.2f);

    shelf.AskToRemove(pictures[0].id);
    Frames(0.5f);
    Capture("remove");
    const RemovePicturePopup* removal = world->FirstComponent<RemovePicturePopup>();
    ASSERT_NE(removal, nullptr);
    ExpectOnScreen(removal->removeButton->GetGameObject());
    ExpectOnScreen(removal->keepButton->GetGameObject());
    // Answers with keep, so the removal question is seen without losing a picture.
    removal->keepButton->onClick.Invoke();
    Frames(0.2f);

    // Opens the unfinished picture, and two seconds of frames bring it into play before the
    // capture.
    shelf.CardOf(pictures[2].id)->button->onClick.Invoke();
    Frames(2.0f);
    Capture("playing");
    EXPECT_EQ(scene.myPictures.pictures->PlayingId(), pictures[2].id);
}

INSTANTIATE_TEST_SUITE_P(Screens, MyPicturesLookTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2400),
                                           glm::ivec2(768, 1024), glm::ivec2(1024, 768),
                                           glm::ivec2(1920, 1080), glm::ivec2(2400, 1080)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& shape) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so a size reads as 540x960.
                             return std::to_string(shape.param.x) + "x" +
                                    std::to_string(shape.param.y);
                         });

}  // namespace
}  // namespace vistaloom::testing
