// The lesson stroke reads on any picture: drawn over a white and over a black picture, the
// fingertip mark shows dark pixels on the one and light pixels on the other, and so does the
// trail fading behind it.
#include <gtest/gtest.h>

#include <memory>

#include "app/scene_art.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl_test_context.hpp"
#include "engine/render/image.hpp"
#include "engine/render/scene_drawer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/tutorial_trail.hpp"

namespace vistaloom::testing {
namespace {

constexpr glm::ivec2 SCREEN{390, 844};
constexpr float PICTURE_SIZE = 10.0f;

float Luminance(glm::u8vec4 pixel) {
    return 0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b;
}

class StrokeLookTest : public GlTest {
protected:
    // Pixels of a box around `centre` (screen pixels, `half` wide each way) that the test picks.
    template <typename Pick>
    int Count(const Image& frame, glm::vec2 centre, glm::vec2 half, Pick pick) const {
        int count = 0;
        for (int y = static_cast<int>(centre.y - half.y); y <= centre.y + half.y; ++y) {
            for (int x = static_cast<int>(centre.x - half.x); x <= centre.x + half.x; ++x) {
                count += pick(Luminance(frame.At(x, frame.height - 1 - y))) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(StrokeLookTest, MarkAndTrailShowOnAWhiteAndOnABlackPicture) {
    ASSERT_NO_FATAL_FAILURE(StartGl(SCREEN));
    for (const std::uint8_t shade : {std::uint8_t{255}, std::uint8_t{0}}) {
        SCOPED_TRACE(shade == 255 ? "white picture" : "black picture");
        World world;
        // Each world's end puts the screen back to its default.
        Screen::SetSize(SCREEN.x, SCREEN.y);
        world.SetDrawHook([this](World& drawn) { SceneDrawer::Draw(drawn, *renderer); });
        const glm::vec3 centre(0.0f, 1.0f, 0.0f);
        Camera& camera = SceneArt::BuildCamera(world, centre);
        camera.orthographicSize = 12.0f;
        GameObject& picture = world.CreateGameObject("Picture");
        picture.GetTransform().SetPosition(centre);
        auto texture = std::make_shared<Texture>(Image(4, 4, {shade, shade, shade, 255}));
        picture.AddComponent<SpriteRenderer>().sprite =
            std::make_shared<Sprite>(texture, 4.0f / PICTURE_SIZE);

        GameObject& trail = world.Instantiate(SceneArt::BuildTrailTemplate(world, PICTURE_SIZE));
        // The first lesson's stroke, right to left across the picture.
        const glm::vec3 from(2.0f, 1.0f, -5.0f);
        const glm::vec3 to(-2.0f, 1.0f, -5.0f);
        trail.GetComponent<TutorialTrail>()->Move(from, to, 0.0f);
        for (int frame = 0; frame < 30; ++frame) {  // half way
            world.Frame(1.0f / 60.0f);
        }
        const Image frame = renderer->CaptureFrame();
        WritePng(OutputFile(shade == 255 ? "stroke_on_white.png" : "stroke_on_black.png"), frame);

        const glm::vec2 mark(camera.WorldToScreenPoint(trail.GetTransform().Position()));
        const glm::vec2 behind(camera.WorldToScreenPoint(trail.GetTransform().Position() +
                                                         glm::vec3(0.8f, 0.0f, 0.0f)));
        // The mark is 1.6 world units across, about 56 pixels at this view: its disc and ring.
        const float radius = 14.0f;
        auto standsOut = [shade](float luminance) {
            return shade == 255 ? luminance < 120.0f : luminance > 150.0f;
        };
        auto differs = [shade](float luminance) {
            return shade == 255 ? luminance < 235.0f : luminance > 20.0f;
        };
        const int markPixels = Count(frame, mark, {radius, radius}, standsOut);
        const int trailPixels = Count(frame, behind, {6.0f, 6.0f}, differs);
        EXPECT_GT(markPixels, 60) << "the mark";
        EXPECT_GT(trailPixels, 60) << "the trail behind it";
    }
}

}  // namespace
}  // namespace vistaloom::testing
