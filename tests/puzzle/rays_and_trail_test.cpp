// The rays behind a won picture and the lesson stroke, both animating a sprite's colour.
#include <gtest/gtest.h>

#include "engine/events/event.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/transform.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/puzzle_scene.hpp"
#include "puzzle/rays_animation.hpp"
#include "puzzle/tutorial_trail.hpp"

namespace vistaloom {
namespace {

TEST(RaysAnimation, FadeInOnEveryWinAndHideOnNext) {
    Event<> onNext;  // outlives the scene, as the Game controller's static does
    PuzzleScene scene;
    GameObject& object = scene.world.CreateGameObject("rays");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    auto& rays = object.AddComponent<RaysAnimation>();
    rays.ListenToNext(onNext);
    EXPECT_FALSE(object.ActiveSelf());

    rays.FadeIn();
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(sprite.color.a, 0.0f);
    scene.Step(16);  // 0.32 s
    EXPECT_FLOAT_EQ(sprite.color.a, 1.0f);
    scene.Step(50);  // turning 5 degrees per second
    const float turned = EulerAngles(object.GetTransform().Rotation()).z;
    EXPECT_NEAR(turned, 5.0f * 66 * PuzzleScene::FRAME, 0.2f);

    onNext.Announce();
    EXPECT_FALSE(object.ActiveSelf());
    scene.Step(10);
    EXPECT_NEAR(EulerAngles(object.GetTransform().Rotation()).z, turned, 1e-3f);
}

TEST(RaysAnimation, TurnAtTheSameSpeedAfterRestartsAndWins) {
    PuzzleScene scene;
    GameObject& object = scene.world.CreateGameObject("rays");
    object.AddComponent<SpriteRenderer>();
    auto& rays = object.AddComponent<RaysAnimation>();
    // A restart does not stop the rays; each win fades them in again.
    for (int win = 0; win < 4; ++win) {
        rays.FadeIn();
        scene.Step(20);
    }
    const float before = EulerAngles(object.GetTransform().Rotation()).z;
    scene.Step(50);  // one second
    const float turned = EulerAngles(object.GetTransform().Rotation()).z - before;
    EXPECT_NEAR(turned, RaysAnimation::TURN_DEGREES_PER_SECOND, 0.05f);
}

TEST(TutorialTrail, StrokeGlidesFadesAndHides) {
    PuzzleScene scene;
    GameObject& object = scene.world.CreateGameObject("trail");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    auto& trail = object.AddComponent<TutorialTrail>();
    object.SetActive(false);
    sprite.color.a = 0.0f;

    trail.Move({2, 1, -5}, {-2, 1, -5}, 0.0f);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(2, 1, -5));
    scene.Step(25);  // halfway: a new stroke starts over from its start
    trail.Move({0, -1, -5}, {0, 3, -5}, 0.0f);
    scene.Step(51);  // 1.02 s
    EXPECT_NEAR(glm::length(object.GetTransform().Position() - glm::vec3(0, 3, -5)), 0.0f, 1e-4f);
    EXPECT_GT(sprite.color.a, 0.9f);
    EXPECT_TRUE(object.ActiveSelf());
    scene.Step(20);  // 1.42 s
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_NEAR(sprite.color.a, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace vistaloom
