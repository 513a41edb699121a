/*
 * Builds the demo scene in a bare world and checks how it is drawn and how it answers the mouse. A
 * draw hook passes the world to a null renderer, whose last frame lists the batches, so no window
 * is needed. Input is queued as events and takes effect in the next Frame call.
 */
#include "app/demo_scene.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/render/scene_drawer.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

TEST(DemoSceneTest, PiecesShareOneBatchAndTurnWithADrag) {
    World world;
    DemoScene::Build(world);
    GameObject* picture = world.Find("Demo Picture");
    ASSERT_NE(picture, nullptr);
    NullRenderer renderer;
    world.SetDrawHook([&renderer](World& drawn) { SceneDrawer::Draw(drawn, renderer); });
    world.Frame(1.0f / 60);
    const auto pieces = picture->GetComponentsInChildren<MeshRenderer>();
    EXPECT_EQ(pieces.size(), 2u * DemoScene::GRID * DemoScene::GRID);
    ASSERT_FALSE(renderer.LastFrame().batches.empty());
    // Every piece is one triangle of 3 vertices, so the first batch reaches this count when it
    // holds them all.
    EXPECT_EQ(renderer.LastFrame().batches.front().vertexCount, 3 * pieces.size());

    const glm::quat before = picture->GetTransform().Rotation();
    world.GetInput().Push(InputEvent::MouseMove({100, 100}));
    world.Frame(1.0f / 60);
    // One rotation times the inverse of the other is the turn between them, and its angle is near
    // 0 when nothing moved.
    EXPECT_LT(glm::angle(before * glm::inverse(picture->GetTransform().Rotation())), 1e-4f)
        << "moving without a press turns nothing";
    world.GetInput().Push(InputEvent::MouseDown(0, {100, 100}));
    world.GetInput().Push(InputEvent::MouseMove({160, 100}));
    world.Frame(1.0f / 60);
    const glm::quat after = picture->GetTransform().Rotation();
    EXPECT_GT(glm::degrees(glm::angle(before * glm::inverse(after))), 5.0f);
}

}  // namespace
}  // namespace vistaloom
