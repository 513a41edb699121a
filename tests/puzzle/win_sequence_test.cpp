#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/event.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/transform.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/puzzle_scene.hpp"
#include "puzzle/rays_animation.hpp"
#include "puzzle/tutorial_trail.hpp"
#include "puzzle/win_animation.hpp"

namespace vistaloom {
namespace {

// A win panel with a text and three buttons whose colours the test can read.
struct Panel {
    explicit Panel(PuzzleScene& scene) : animation(*scene.winAnimation) {
        text = &scene.world.CreateGameObject("text").GetTransform();
        animation.winText = {text, [this](const std::string& s) { shown = s; }};
        animation.possibleWinTexts = {"Well done", "Bravo"};
        for (glm::vec4& color : colors) {
            animation.buttons.push_back(
                {[&color] { return color; }, [&color](glm::vec4 c) { color = c; }, &color});
        }
    }
    WinAnimation& animation;
    Transform* text = nullptr;
    std::string shown;
    glm::vec4 colors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
};

TEST(WinSequence, FinalTurnRemovesTheRollThenThePanelPlays) {
    PuzzleScene scene;
    Panel panel(scene);
    scene.StartPicture(PuzzleScene::Template(8));
    int wins = 0;
    PlayerInputs::OnWin.Add([&wins, &scene] {
        ++wins;
        // Listeners run before the final turn starts.
        EXPECT_FALSE(scene.winAnimation->GetGameObject().ActiveSelf());
    });
    scene.Pose({0.1f, 0.0f, 200.0f}, {0.1f, 0.0f, 200.0f});
    scene.Step(1);
    ASSERT_EQ(wins, 1);
    EXPECT_LT(Angle(scene.target->Rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);

    scene.Step(18);  // 0.38 s into the 0.4 s turn
    EXPECT_GT(Angle(PlayerInputs::parent->LocalRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
    EXPECT_FALSE(scene.winAnimation->GetGameObject().ActiveSelf());
    scene.Step(2);
    EXPECT_LT(Angle(PlayerInputs::parent->LocalRotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
    EXPECT_TRUE(scene.winAnimation->GetGameObject().ActiveSelf());
    EXPECT_TRUE(panel.shown == "Well done" || panel.shown == "Bravo");
    EXPECT_EQ(wins, 1);
}

TEST(WinSequence, PulseThenTextThenButtonsOneAfterTheOther) {
    PuzzleScene scene;
    Panel panel(scene);
    GameObject& root = scene.CreatePicture(PuzzleScene::Template(6));
    // The upright picture would win by itself and start its own panel animation.
    scene.inputs->GetGameObject().SetActive(false);
    std::vector<glm::vec3> rest;
    for (Transform* piece : PlayerInputs::billboards) {
        rest.push_back(piece->LocalPosition());
    }
    panel.animation.AnimateWin(PlayerInputs::billboards);
    EXPECT_EQ(panel.text->LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(panel.colors[1], glm::vec4(0, 1, 0, 0)) << "alpha hidden, colour kept";

    scene.Step(15);  // 0.3 s: out
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_NEAR(glm::length(PlayerInputs::billboards[i]->LocalPosition() - rest[i] * 1.2f),
                    0.0f, 1e-4f);
    }
    // A restart while the pulse runs starts over from where the pieces belong.
    panel.animation.AnimateWin(PlayerInputs::billboards);
    scene.Step(29);  // 0.58 s
    EXPECT_EQ(panel.text->LocalScale(), glm::vec3(0.0f));
    scene.Step(2);  // 0.62 s
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(PlayerInputs::billboards[i]->LocalPosition(), rest[i]);
    }
    EXPECT_GT(panel.text->LocalScale().x, 0.0f);
    scene.Step(18);  // 0.98 s
    EXPECT_EQ(panel.colors[0].a, 0.0f);
    scene.Step(6);  // 1.1 s
    EXPECT_GT(panel.colors[0].a, 0.0f);
    EXPECT_EQ(panel.colors[1].a, 0.0f);
    EXPECT_EQ(panel.text->LocalScale(), glm::vec3(1.0f));
    scene.Step(45);  // 2.0 s
    for (const glm::vec4& color : panel.colors) {
        EXPECT_FLOAT_EQ(color.a, 1.0f);
    }
    EXPECT_EQ(root.GetTransform().ChildCount(), rest.size());
}

TEST(WinSequence, WithoutPiecesTheTextGrowsAtOnce) {
    PuzzleScene scene;
    Panel panel(scene);
    panel.animation.AnimateWin({});
    scene.Step(2);
    EXPECT_GT(panel.text->LocalScale().x, 0.0f);
    scene.Step(18);  // 0.4 s
    EXPECT_EQ(panel.colors[0].a, 0.0f);
    scene.Step(2);
    EXPECT_GT(panel.colors[0].a, 0.0f);
}

TEST(WinSequence, RaysFadeInOnEveryWinAndHideOnNext) {
    Event<> onNext;  // outlives the scene, as the Game controller's static does
    PuzzleScene scene;
    GameObject& object = scene.world.CreateGameObject("rays");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    auto& rays = object.AddComponent<RaysAnimation>();
    rays.ListenToNext(onNext);
    EXPECT_FALSE(object.ActiveSelf());

    PlayerInputs::OnWin.Announce();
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
