// Seen along the view axis without perspective, the scattered pieces of an upright picture
// must draw the picture itself; turned, they must not.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/camera.hpp"
#include "engine/render/gl_test_context.hpp"
#include "engine/render/image.hpp"
#include "engine/render/scene_drawer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/explodable.hpp"
#include "puzzle/picture_factory.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/register_as_parent.hpp"

namespace vistaloom {
namespace {

constexpr int SIZE = 64;

// Smooth colour ramps, so a piece sampling the wrong place shows.
Image Ramps() {
    // With 64 columns and rows the ramps end at 252, 252 and 129, so no channel wraps around.
    // Neighbouring pixels differ by 4 in red or green, so a shift of 4 pixels gives a difference
    // of 16 and fails the tolerance of 12 in Matching.
    Image image(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                       static_cast<std::uint8_t>(255 - x * 2), 255});
        }
    }
    return image;
}

// Share of pixels whose channels are all within 12 of the source's.
float Matching(const Image& frame, const Image& source) {
    int matching = 0;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const glm::u8vec4 a = frame.At(x, y);
            const glm::u8vec4 b = source.At(x, y);
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                near = near && std::abs(int(a[c]) - int(b[c])) <= 12;
            }
            matching += near ? 1 : 0;
        }
    }
    return static_cast<float>(matching) / (SIZE * SIZE);
}

class ReassemblyRenderTest : public testing::GlTest {};

TEST_F(ReassemblyRenderTest, UprightPiecesDrawThePicture) {
    // The frame has the size of the source image, so Matching can compare pixel by pixel without
    // scaling.
    StartGl({SIZE, SIZE});
    World world;
    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    // An orthographic size of 1 shows 2 units of height, and the square frame as much width. The 2
    // by 2 picture therefore fills the frame exactly, at 32 pixels per unit.
    cameraObject.AddComponent<Camera>().orthographicSize = 1.0f;

    PictureTemplate picture;
    picture.name = "Ramps";
    picture.spriteSize = {2.0f, 2.0f};
    picture.boxSize = {2.0f, 2.0f};
    picture.extraPoints = 60;
    picture.seed = 11;
    const Image source = Ramps();
    GameObject& root =
        PictureFactory::Create(world, picture, std::make_shared<Texture>(Image(source)));
    root.GetComponent<RegisterAsParent>()->Init();
    root.GetComponent<Explodable>()->fragmentInEditor();
    PlayerInputs::SetBillboards();

    SceneDrawer::Draw(world, *renderer);
    const Image upright = renderer->CaptureFrame();
    WritePng(OutputFile("puzzle_upright.png"), upright);
    // At most 122 of the 4096 pixels may differ, which leaves room for the seams between pieces.
    EXPECT_GT(Matching(upright, source), 0.97f);

    // At 70 degrees a sideways offset shrinks to cos 70 = 0.34 of itself, while a depth offset
    // shows up sideways at sin 70 = 0.94, so pieces at different depths drift apart.
    root.GetTransform().SetRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0)));
    PlayerInputs::SetBillboards();
    SceneDrawer::Draw(world, *renderer);
    const Image turned = renderer->CaptureFrame();
    WritePng(OutputFile("puzzle_turned.png"), turned);
    // Shows that the comparison can fail, which gives the upright result its meaning.
    EXPECT_LT(Matching(turned, source), 0.5f);
}

}  // namespace
}  // namespace vistaloom
