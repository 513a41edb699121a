/*
 * Builds small worlds of objects and components and compares what they report with values worked
 * out by hand. The bounds and camera tests query a component after its object has been moved,
 * scaled or turned. The drawing and particle tests send geometry to a NullRenderer and inspect the
 * frame it recorded. SceneDrawer::Draw is handed a whole world, whereas the particle test brackets
 * Submit with BeginFrame and EndFrame itself.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/scene_drawer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

std::shared_ptr<Mesh> UnitTriangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
    mesh->SetUv({{0, 0}, {1, 0}, {0.5f, 1}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

TEST(RendererBounds, SpriteIsCentredOnTheObjectAndScaled) {
    World world;
    GameObject& object = world.CreateGameObject("picture");
    auto texture = std::make_shared<Texture>(Image(400, 200));
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    // The rectangle is x, y, width and height in texels, at 100 texels to the unit: 200 x 100
    // becomes 2 x 1 units, which the scale stretches to 4 x 3. Its corners in the 400 x 200
    // texture are 100/400, 50/200 and 300/400, 150/200.
    renderer.sprite = std::make_shared<Sprite>(texture, glm::vec4(100, 50, 200, 100), 100.0f);
    object.GetTransform().SetPosition({3, 4, 5});
    object.GetTransform().SetLocalScale({2, 3, 1});
    ExpectVec(renderer.GetBounds().center, {3, 4, 5});
    ExpectVec(renderer.GetBounds().Size(), {4, 3, 0});
    EXPECT_EQ(renderer.sprite->UvMin(), glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(renderer.sprite->UvMax(), glm::vec2(0.75f, 0.75f));

    // A quarter turn about z swaps the width and height of the axis-aligned box, so bounds kept
    // from the earlier calls would fail here.
    object.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    ExpectVec(renderer.GetBounds().Size(), {3, 4, 0});
}

TEST(RendererBounds, MeshBoundsFollowTheTransform) {
    World world;
    GameObject& parent = world.CreateGameObject("root");
    GameObject& piece = world.CreateGameObject("piece", &parent.GetTransform());
    MeshRenderer& renderer = piece.AddComponent<MeshRenderer>();
    renderer.mesh = UnitTriangle();
    parent.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    piece.GetTransform().SetLocalPosition({4, 0, 2});
    ExpectVec(renderer.GetBounds().center, {2, 0, 1});
    ExpectVec(renderer.GetBounds().extents, {0.5f, 0.5f, 0});
}

TEST(CameraComponent, ScreenAndWorldPointsMatchTheOrthographicView) {
    World world;
    // The screen size is static state that the conversions below depend on: with a half-height of
    // 5, the half-width is 5 * 540 / 960 = 2.8125 units.
    Screen::SetSize(540, 960);
    GameObject& object = world.CreateGameObject("Main Camera");
    object.GetTransform().SetPosition({1, 2, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographicSize = 5;
    EXPECT_EQ(Camera::Main(), &camera);

    ExpectVec(camera.ScreenToWorldPoint({270, 480, 10}), {1, 2, 0});
    ExpectVec(camera.ScreenToWorldPoint({540, 960, 10}), {1 + 5 * 540.0f / 960.0f, 7, 0});
    ExpectVec(camera.WorldToScreenPoint({1, 7, 3}), {270, 960, 13});
    // Turned half a turn about y, the camera looks back along -Z and sees x mirrored.
    object.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    // The point lies 10 units ahead of the turned camera and 1 unit to its side, which mirroring
    // makes positive: 270 + 270 / 2.8125 = 366 pixels.
    const glm::vec3 screen = camera.WorldToScreenPoint({0, 2, -20});
    ExpectVec(screen, {270 + 270 * (1 / (5 * 540.0f / 960.0f)), 480, 10});

    object.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(SceneDrawerTest, DrawsActiveRenderersThroughTheMainCamera) {
    World world;
    NullRenderer renderer({100, 200});
    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = {0.5f, 0, 1, 1};
    auto material = std::make_shared<Material>();
    material->texture = std::make_shared<Texture>(Image(2, 2));
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 4; ++i) {
        GameObject& piece = world.CreateGameObject("piece");
        piece.GetTransform().SetPosition({0, 0, static_cast<float>(i)});
        MeshRenderer& mesh = piece.AddComponent<MeshRenderer>();
        mesh.mesh = UnitTriangle();
        mesh.sharedMaterial = material;
        pieces.push_back(&piece);
    }
    // One piece is switched off through its object, the next through its component. Pieces 0 and 3
    // remain, giving six vertices, and their shared material lets both go into one batch.
    pieces[1]->SetActive(false);
    pieces[2]->GetComponent<MeshRenderer>()->SetEnabled(false);

    SceneDrawer::Draw(world, renderer);
    const RenderFrame& frame = renderer.LastFrame();
    ASSERT_EQ(frame.batches.size(), 1u);
    EXPECT_EQ(frame.batches[0].texture, material->texture.get());
    ASSERT_EQ(frame.vertices.size(), 6u);
    EXPECT_FLOAT_EQ(frame.vertices[0].position.z, 3);  // farthest first
    EXPECT_FLOAT_EQ(frame.vertices[3].position.z, 0);
    EXPECT_EQ(frame.view.background, camera.backgroundColor);
    // The projection keeps the surface's aspect: x reaches half as far as y per unit.
    EXPECT_FLOAT_EQ(frame.view.projection[0][0], 2 * frame.view.projection[1][1]);
}

TEST(ParticleSystemTest, BurstRateGravityAndColourOverLife) {
    World world;
    GameObject& object = world.CreateGameObject("confetti");
    object.GetTransform().SetPosition({0, 1, 0});
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    particles.SetSeed(7);
    particles.burstCount = 5;
    particles.rateOverTime = 10;
    particles.duration = 1;
    particles.looping = false;
    particles.startLifetime = {2, 2};
    particles.startSpeed = {0, 0};
    particles.gravity = {0, -10, 0};
    particles.colorOverLifetimeEnd = {1, 1, 1, 0};

    particles.Play();
    EXPECT_EQ(particles.Particles().size(), 5u);
    // Ten steps of 0.1 cover the duration, so 10 particles join the burst of 5. Gravity changes
    // the velocity before the particle moves, so step k falls 0.1 * k and the drop is 5.5; moving
    // first would give 4.5.
    for (int step = 0; step < 10; ++step) {
        particles.Simulate(0.1f);
    }
    EXPECT_EQ(particles.Particles().size(), 15u);
    EXPECT_FALSE(particles.IsPlaying());
    // Falling from rest: the burst has dropped g * sum(k * dt^2) after ten steps.
    EXPECT_NEAR(particles.Particles()[0].position.y, 1 - 10 * 0.01f * 55, 1e-3f);

    NullRenderer renderer;
    renderer.BeginFrame({});
    // The quaternion is the identity, with w first. A particle becomes two triangles, so 15 of
    // them give 90 vertices.
    particles.Submit(renderer, glm::quat(1, 0, 0, 0));
    renderer.EndFrame();
    ASSERT_EQ(renderer.LastFrame().vertices.size(), 15u * 6);
    EXPECT_NEAR(renderer.LastFrame().vertices[0].color.a, 0.5f, 1e-4f);  // halfway through life

    // Two more seconds bring even the youngest particle to its lifetime of 2. Emit still works
    // after playing has ended, and the cap cuts the 10 requested to 3.
    particles.Simulate(2.0f);
    EXPECT_FALSE(particles.IsAlive());
    particles.maxParticles = 3;
    particles.Emit(10);
    EXPECT_EQ(particles.Particles().size(), 3u);
}

}  // namespace
}  // namespace vistaloom
