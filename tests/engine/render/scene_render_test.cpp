#include <gtest/gtest.h>

#include <fstream>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/image.hpp"
#include "engine/render/ortho_view.hpp"
#include "engine/render/texture.hpp"
#include "gl_test_context.hpp"

namespace vistaloom {
namespace {

using testing::GlTest;
using testing::Near;

constexpr int SIZE = 64;

// 4x4 pixels in 2x2 blocks: red top-left, green top-right, blue bottom-left, white bottom-right.
Image Quadrants() {
    Image image(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool top = y < 2;
            const bool left = x < 2;
            image.Set(x, y,
                      top ? (left ? glm::u8vec4{255, 0, 0, 255} : glm::u8vec4{0, 255, 0, 255})
                          : (left ? glm::u8vec4{0, 0, 255, 255} : glm::u8vec4{255, 255, 255, 255}));
        }
    }
    return image;
}

WorldVertex V(float x, float y, float z, float u = 0, float v = 0, glm::vec4 color = {1, 1, 1, 1}) {
    return {{x, y, z}, {u, v}, color};
}

// Pixel of the captured frame at a world point of the view (orthographic size 1, square).
glm::u8vec4 PixelAt(const Image& image, float x, float y) {
    const int column = static_cast<int>((x + 1.0f) * 0.5f * SIZE);
    const int row = static_cast<int>((1.0f - (y + 1.0f) * 0.5f) * SIZE);
    return image.At(column, row);
}

class SceneRenderTest : public GlTest {};

TEST_F(SceneRenderTest, SamplesTexturesSortsByDepthAndDrawsBothFaces) {
    StartGl({SIZE, SIZE});
    OrthoView camera;
    camera.orthographicSize = 1;
    camera.background = {0, 0, 0, 1};
    const Texture picture(Quadrants());

    // Submitted nearest first, farthest last: the renderer must reorder them.
    const WorldVertex halfGreen[] = {V(-1, -1, 1, 0, 0, {0, 1, 0, 0.5f}),
                                     V(0, -1, 1, 0, 0, {0, 1, 0, 0.5f}),
                                     V(-1, 0, 1, 0, 0, {0, 1, 0, 0.5f})};
    // The textured quad spans the left half; its two triangles wind opposite ways.
    const WorldVertex quad[] = {V(-1, -1, 5, 0, 0), V(0, -1, 5, 1, 0), V(0, 1, 5, 1, 1),
                                V(-1, -1, 5, 0, 0), V(-1, 1, 5, 0, 1), V(0, 1, 5, 1, 1)};
    const WorldVertex farBlue[] = {V(-1, 1, 8, 0, 0, {0, 0, 1, 1}), V(1, 1, 8, 0, 0, {0, 0, 1, 1}),
                                   V(1, -1, 8, 0, 0, {0, 0, 1, 1})};

    renderer->BeginFrame(camera.ToFrameView());
    renderer->SubmitTriangles(nullptr, halfGreen, 3);
    renderer->SubmitTriangles(&picture, quad, 6);
    renderer->SubmitTriangles(nullptr, farBlue, 3);
    renderer->EndFrame();
    const Image frame = renderer->CaptureFrame();
    WritePng(OutputFile("scene_depth_order.png"), frame);

    ASSERT_EQ(frame.width, SIZE);
    ASSERT_EQ(frame.height, SIZE);
    // Texture quadrants, each read from a different triangle of the quad, in front of the blue.
    EXPECT_TRUE(Near(PixelAt(frame, -0.75f, 0.75f), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, -0.25f, 0.9f), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, -0.25f, -0.75f), {255, 255, 255, 255}));
    // The blue triangle shows only where nothing nearer covers it.
    EXPECT_TRUE(Near(PixelAt(frame, 0.75f, 0.5f), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 0.5f, -0.75f), {0, 0, 0, 255}));
    // Half-transparent green over the blue and white quadrants of the texture.
    EXPECT_TRUE(Near(PixelAt(frame, -0.9f, -0.9f), {0, 128, 128, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, -0.15f, -0.9f), {128, 255, 128, 255}));
    EXPECT_EQ(renderer->LastDrawCalls(), 3);
}

TEST_F(SceneRenderTest, PiecesSharingATextureDrawInOneCall) {
    StartGl({SIZE, SIZE});
    OrthoView camera;
    camera.orthographicSize = 1;
    Material material;
    material.texture = std::make_shared<Texture>(Quadrants());
    Mesh piece;
    piece.SetVertices({{-0.1f, -0.1f, 0}, {0.1f, -0.1f, 0}, {0, 0.1f, 0}});
    piece.SetUv({{0.1f, 0.1f}, {0.4f, 0.1f}, {0.25f, 0.4f}});
    piece.SetTriangles({0, 1, 2});

    renderer->BeginFrame(camera.ToFrameView());
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 at((i % 10) * 0.2f - 0.9f, (i / 10) * 0.2f - 0.9f, (i * 7) % 11);
        renderer->SubmitMesh(piece, glm::translate(glm::mat4(1.0f), at), material);
    }
    renderer->EndFrame();
    EXPECT_EQ(renderer->LastDrawCalls(), 1);
    const Image frame = renderer->CaptureFrame();
    EXPECT_TRUE(Near(PixelAt(frame, -0.9f, -0.9f), {0, 0, 255, 255}));
}

TEST_F(SceneRenderTest, CaptureRoundTripsThroughPng) {
    StartGl({SIZE, SIZE / 2});
    OrthoView camera;
    camera.orthographicSize = 1;
    camera.aspect = 2;
    camera.background = {0.2f, 0.4f, 0.6f, 1};
    const Texture picture(Quadrants());
    const WorldVertex quad[] = {V(-1, -1, 0, 0, 0), V(1, -1, 0, 1, 0), V(1, 1, 0, 1, 1)};
    renderer->BeginFrame(camera.ToFrameView());
    renderer->SubmitTriangles(&picture, quad, 3);
    renderer->EndFrame();

    const Image captured = renderer->CaptureFrame();
    const auto path = OutputFile("capture_round_trip.png");
    WritePng(path, captured);
    const Image read = ReadImage(path);
    EXPECT_EQ(read.width, SIZE);
    EXPECT_EQ(read.height, SIZE / 2);
    EXPECT_EQ(read.bytes, captured.bytes);
    // Top-left corner is background (rows start at the top).
    EXPECT_TRUE(Near(read.At(0, 0), {51, 102, 153, 255}));
}

TEST(ImageFiles, ErrorsNameTheFile) {
    const auto folder = std::filesystem::temp_directory_path() / "vistaloom_image_test";
    std::filesystem::create_directories(folder);
    const auto notAnImage = folder / "notes.png";
    std::ofstream(notAnImage) << "not a picture";
    try {
        ReadImage(notAnImage);
        FAIL() << "decoded garbage";
    } catch (const ImageError& error) {
        EXPECT_NE(std::string(error.what()).find("notes.png"), std::string::npos);
    }
    EXPECT_THROW(ReadImage(folder / "missing.png"), ImageError);
    EXPECT_THROW(WritePng(folder / "no" / "such" / "dir.png", Image(2, 2)), ImageError);
    EXPECT_THROW(WritePng(folder / "empty.png", Image()), ImageError);
}

// A texture with a source makes its pixels when first drawn and lets them go once on the GPU;
// reading it back gives them from there, exactly (opaque and half-transparent alike).
TEST_F(SceneRenderTest, ASourcedTextureLivesOnTheGpuAndReadsBack) {
    StartGl({SIZE, SIZE});
    Image pixels = Quadrants();
    pixels.Set(3, 3, {200, 100, 50, 128});
    int made = 0;
    Texture picture(4, 4, [&] {
        ++made;
        return pixels;
    });
    picture.mipmaps = false;
    EXPECT_EQ(made, 0);
    const WorldVertex triangle[] = {V(-1, -1, 1, 0, 0), V(1, -1, 1, 1, 0), V(0, 1, 1, 0.5f, 1)};
    renderer->BeginFrame(OrthoView{}.ToFrameView());
    renderer->SubmitTriangles(&picture, triangle, 3);
    renderer->EndFrame();
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(picture.HasPixels());

    const Image back = picture.ReadablePixels();
    EXPECT_EQ(made, 1) << "read from the GPU, not made again";
    ASSERT_EQ(back.width, 4);
    ASSERT_EQ(back.height, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_TRUE(Near(back.At(x, y), pixels.At(x, y), 2)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace vistaloom
