#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "e2e/game_session.hpp"
#include "engine/assets/resources.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/scene_drawer.hpp"
#include "engine/ui/button.hpp"
#include "game/game.hpp"
#include "platform/paths.hpp"
#include "puzzle/player_inputs.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom::testing {
namespace {

class WonFrameTest : public GameSession {
protected:
    void ExpectTheWonFrameIsTheSourcePicture(const std::string& shot);
};

// Mean of the source pixels under one screen pixel's footprint (the GPU filters the same way).
glm::vec3 SourceColour(const Image& source, glm::vec2 uvMin, glm::vec2 uvMax) {
    // The low edge rounds down and the high edge up, so partly covered pixels are taken in. In a
    // source 900 wide, u from 0.501 to 0.504 is 450.9 to 453.6, which reads columns 450 to 453.
    const int x0 = std::clamp(static_cast<int>(uvMin.x * source.width), 0, source.width - 1);
    // At least x0 + 1, so even an empty footprint reads one column and the mean never divides by
    // zero.
    const int x1 =
        std::clamp(static_cast<int>(std::ceil(uvMax.x * source.width)), x0 + 1, source.width);
    const int y0 = std::clamp(static_cast<int>(uvMin.y * source.height), 0, source.height - 1);
    const int y1 =
        std::clamp(static_cast<int>(std::ceil(uvMax.y * source.height)), y0 + 1, source.height);
    glm::vec3 sum(0.0f);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::u8vec4 pixel = source.At(x, y);
            sum += glm::vec3(pixel.r, pixel.g, pixel.b);
        }
    }
    // Pixels weigh the same however little of them the footprint covers.
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

// Wins the picture being played, then compares the frame with the picture's own file.
void WonFrameTest::ExpectTheWonFrameIsTheSourcePicture(const std::string& shot) {
    world->SetDrawHook([this](World& drawn) { SceneDrawer::Draw(drawn, *renderer); });
    Autoplay(1, 60.0f);
    const Image frame = renderer->CaptureFrame();
    WritePng(OutputFile(shot), frame);

    const Game& game = *Game::instance;
    const PictureTemplate& picture = (*game.sortedThemeConfigs)[game.CurrentThemeId()]
                                         .pictures[game.CurrentPictureId()]
                                         .template_;
    const Image source = ReadImage(Resources::Resolve(picture.image));

    // Where the picture's square lies on screen: root at the pivot, at the game's scale.
    const Camera& camera = *scene.camera;
    const glm::vec3 centre = scene.playerInputs->basePosition;
    const glm::vec2 half = picture.spriteSize * Game::PICTURE_SCALE_XY * 0.5f;
    const glm::vec3 low = camera.WorldToScreenPoint(centre - glm::vec3(half, 0.0f));
    const glm::vec3 high = camera.WorldToScreenPoint(centre + glm::vec3(half, 0.0f));
    ASSERT_GT(high.x - low.x, 200.0f) << "the picture should fill much of the screen";

    // Compare every pixel a little inside the square's edge.
    constexpr int INSET = 3;
    double totalError = 0.0;
    int pixels = 0;
    int badPixels = 0;
    for (int y = static_cast<int>(low.y) + INSET; y < static_cast<int>(high.y) - INSET; ++y) {
        for (int x = static_cast<int>(low.x) + INSET; x < static_cast<int>(high.x) - INSET; ++x) {
            const glm::vec2 uvMin((x - low.x) / (high.x - low.x), (y - low.y) / (high.y - low.y));
            const glm::vec2 uvMax((x + 1 - low.x) / (high.x - low.x),
                                  (y + 1 - low.y) / (high.y - low.y));
            // Image rows run top down, uv and screen y bottom up.
            const glm::vec3 expected =
                SourceColour(source, {uvMin.x, 1.0f - uvMax.y}, {uvMax.x, 1.0f - uvMin.y});
            const glm::u8vec4 seen = frame.At(x, frame.height - 1 - y);
            const glm::vec3 difference = glm::abs(glm::vec3(seen.r, seen.g, seen.b) - expected);
            const float error = (difference.r + difference.g + difference.b) / 3.0f;
            totalError += error;
            badPixels += error > 48.0f ? 1 : 0;
            ++pixels;
        }
    }
    const double meanError = totalError / pixels;
    EXPECT_LT(meanError, 2.0) << "mean difference per channel, of 255";
    EXPECT_LT(static_cast<double>(badPixels) / pixels, 0.002) << badPixels << " of " << pixels;
}

TEST_F(WonFrameTest, AWonPictureSeenOffscreenIsTheSourcePicture) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    Launch();
    ExpectTheWonFrameIsTheSourcePicture("e2e_won_frame.png");
}

// Photographs are stored as JPEG, clip art as PNG: both decode to the same won frame, and the
// share of a won photograph holds the photograph.
TEST_F(WonFrameTest, AWonPhotographIsTheSourcePhotographOnScreenAndInItsShare) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    const Paths folders = Paths::UnderRoot(ScratchFolder() / "device");
    paths = &folders;
    StoreFirstThemeFinished(Game::LESSON_COUNT);
    Launch();
    const std::vector<ThemeConfig>& themes = *Game::instance->sortedThemeConfigs;
    const auto photographs = std::find_if(themes.begin(), themes.end(), [](const ThemeConfig& t) {
        return !t.pictures.empty() && t.pictures[0].template_.image.ends_with(".jpg");
    });
    ASSERT_NE(photographs, themes.end()) << "the catalogue has no photograph";
    Game::instance->StartGame(static_cast<int>(photographs - themes.begin()), 0);
    ExpectTheWonFrameIsTheSourcePicture("e2e_won_photograph.png");

    Tap(scene.hud.shareButton->GetGameObject());
    // The picture is composed in the frame after the tap, once the button shows it is busy.
    world->Frame(FRAME);
    ASSERT_EQ(platform.shareSheet.Requests().size(), 1u);
    const Image shared = ReadImage(platform.shareSheet.Requests().front().file);
    const Image source = ReadImage(Resources::Resolve(photographs->pictures[0].template_.image));
    // The picture sits unscaled in the middle of the larger share background.
    const glm::ivec2 offset((shared.width - source.width) / 2, (shared.height - source.height) / 2);
    double totalError = 0.0;
    for (int y = 0; y < source.height; y += 4) {
        for (int x = 0; x < source.width; x += 4) {
            const glm::vec4 difference = glm::abs(glm::vec4(shared.At(x + offset.x, y + offset.y)) -
                                                  glm::vec4(source.At(x, y)));
            totalError += (difference.r + difference.g + difference.b) / 3.0;
        }
    }
    EXPECT_LT(totalError / (source.width / 4 * (source.height / 4)), 3.0)
        << "mean difference per channel, of 255";
}

class WonPictureHoleTest : public GameSession, public ::testing::WithParamInterface<glm::ivec2> {};

// Seen against a clear colour found nowhere in the art, with the backdrop and rays away, every
// pixel of the won picture's square is a piece's.
TEST_P(WonPictureHoleTest, NoBackgroundShowsThroughAWonPicture) {
    const glm::ivec2 size = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartGl(size));
    // Set before the launch and equal to the renderer's size, so projected corners and captured
    // pixels share one grid.
    Screen::SetSize(size.x, size.y);
    Launch();
    world->SetDrawHook([this](World& drawn) { SceneDrawer::Draw(drawn, *renderer); });
    for (int won = 0; won < 3; ++won) {
        Autoplay(1, 60.0f);
        world->Find("Backdrop")->SetActive(false);
        world->Find("Rays")->SetActive(false);
        const glm::vec4 clear{1.0f, 0.0f, 1.0f, 1.0f};
        scene.camera->backgroundColor = clear;
        // Draws once more; otherwise the capture would still show the backdrop, the rays and the
        // old clear colour.
        world->Frame(FRAME);
        const Image frame = renderer->CaptureFrame();

        const Game& game = *Game::instance;
        const PictureTemplate& picture = (*game.sortedThemeConfigs)[game.CurrentThemeId()]
                                             .pictures[game.CurrentPictureId()]
                                             .template_;
        // The search is bounded by boxSize, not by the spriteSize used in the comparison with the
        // source.
        const glm::vec2 half = picture.boxSize * Game::PICTURE_SCALE_XY * 0.5f;
        const glm::vec3 centre = scene.playerInputs->basePosition;
        const glm::vec3 low = scene.camera->WorldToScreenPoint(centre - glm::vec3(half, 0.0f));
        const glm::vec3 high = scene.camera->WorldToScreenPoint(centre + glm::vec3(half, 0.0f));
        int holes = 0;
        // One pixel in from the square's edge, where rounding may go either way.
        for (int y = static_cast<int>(low.y) + 1; y < static_cast<int>(high.y) - 1; ++y) {
            for (int x = static_cast<int>(low.x) + 1; x < static_cast<int>(high.x) - 1; ++x) {
                // Only an exact match counts, so a pixel where a piece is blended with the clear
                // colour is not a hole.
                holes += frame.At(x, frame.height - 1 - y) == glm::u8vec4(255, 0, 255, 255);
            }
        }
        if (holes > 0) {
            WritePng(OutputFile("e2e_won_holes.png"), frame);
        }
        // Not fatal, so the scene is put back and the remaining pictures are still checked.
        EXPECT_EQ(holes, 0) << "picture " << game.CurrentPictureId() << " at " << size.x << "x"
                            << size.y;
        // Put back before Next, so the following picture is played in a whole scene. Find reaches
        // both objects even while they are inactive.
        world->Find("Backdrop")->SetActive(true);
        world->Find("Rays")->SetActive(true);
        Game::instance->Next();
    }
}

// Each size scales the square differently, so seams between pieces fall on other fractions of a
// pixel and a gap may show at one size only.
INSTANTIATE_TEST_SUITE_P(Screens, WonPictureHoleTest,
                         ::testing::Values(glm::ivec2(390, 844), glm::ivec2(540, 960),
                                           glm::ivec2(768, 1024), glm::ivec2(1280, 720)));

}  // namespace
}  // namespace vistaloom::testing
