/*
 * Follows a win from the matching pose to the last button, by stepping a fixed frame time and
 * looking just before and just after each change. The first test goes through the input
 * controller, which announces the win, turns the picture upright and then opens the panel. The
 * others call the panel animation directly, with and without pieces, to check its own timing. Step
 * counts add up within a test, so changing one moves the later checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/rotation.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/puzzle_scene.hpp"
#include "puzzle/win_animation.hpp"

namespace vistaloom {
namespace {

// A win panel with a UI text and three button images, wired as the HUD wires its own.
struct Panel {
    // Replaces the scene's single win text with two, so a test that reads the label has to accept
    // either. The hooks refer to components owned by the world, and the images are kept to read
    // back their alpha.
    explicit Panel(PuzzleScene& scene) : animation(*scene.winAnimation) {
        GameObject& textObject = scene.world.CreateGameObject("text");
        label = &textObject.AddComponent<UiText>();
        text = &textObject.GetTransform();
        animation.winText = TextHook::Of(*label);
        animation.possibleWinTexts = {"Well done", "Bravo"};
        const glm::vec4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        for (const glm::vec4& color : colors) {
            auto& image = scene.world.CreateGameObject("button").AddComponent<UiImage>();
            image.SetColor(color);
            images.push_back(&image);
            animation.buttons.push_back(ColorHook::Of(image));
        }
    }
    float Alpha(size_t i) const { return images[i]->Color().a; }

    WinAnimation& animation;
    UiText* label = nullptr;
    Transform* text = nullptr;
    std::vector<UiImage*> images;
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
    // Root and target share one rotation, so the pose matches although both are rolled by 200
    // degrees. That roll is what the final turn has to remove.
    scene.Pose({0.1f, 0.0f, 200.0f}, {0.1f, 0.0f, 200.0f});
    scene.Step(1);
    ASSERT_EQ(wins, 1);
    // The target is upright from the winning frame on, while the picture still has its turn ahead.
    EXPECT_LT(Angle(scene.target->Rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);

    scene.Step(18);  // 0.38 s into the 0.4 s turn
    EXPECT_GT(Angle(PlayerInputs::parent->LocalRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
    EXPECT_FALSE(scene.winAnimation->GetGameObject().ActiveSelf());
    // Frame 21 is at 0.42 s, just past the end of the turn.
    scene.Step(2);
    EXPECT_LT(Angle(PlayerInputs::parent->LocalRotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
    EXPECT_TRUE(scene.winAnimation->GetGameObject().ActiveSelf());
    EXPECT_TRUE(panel.label->Text() == "Well done" || panel.label->Text() == "Bravo");
    EXPECT_EQ(wins, 1);
}

TEST(WinSequence, PulseThenTextThenButtonsOneAfterTheOther) {
    PuzzleScene scene;
    Panel panel(scene);
    GameObject& root = scene.CreatePicture(PuzzleScene::Template(6));
    // The upright picture would win by itself and start its own panel animation.
    scene.inputs->GetGameObject().SetActive(false);
    // Taken before the animation moves anything, as the reference for both the outward pulse and
    // the return.
    std::vector<glm::vec3> rest;
    for (Transform* piece : PlayerInputs::billboards) {
        rest.push_back(piece->LocalPosition());
    }
    panel.animation.AnimateWin(PlayerInputs::billboards);
    EXPECT_EQ(panel.text->LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(panel.images[1]->Color(), glm::vec4(0, 1, 0, 0)) << "alpha hidden, colour kept";

    scene.Step(15);  // 0.3 s: out
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_NEAR(glm::length(PlayerInputs::billboards[i]->LocalPosition() - rest[i] * 1.2f),
                    0.0f, 1e-4f);
    }
    // A restart while the pulse runs starts over from where the pieces belong.
    panel.animation.AnimateWin(PlayerInputs::billboards);
    // Counted from the restart: 0.3 s out and 0.3 s back keep the text hidden until 0.6 s.
    scene.Step(29);  // 0.58 s
    EXPECT_EQ(panel.text->LocalScale(), glm::vec3(0.0f));
    scene.Step(2);  // 0.62 s
    for (size_t i = 0; i < rest.size(); ++i) {
        // Had the restart taken the pushed-out places as the resting ones, the pieces would end at
        // 1.2 times these positions.
        EXPECT_EQ(PlayerInputs::billboards[i]->LocalPosition(), rest[i]);
    }
    EXPECT_GT(panel.text->LocalScale().x, 0.0f);
    scene.Step(18);  // 0.98 s
    EXPECT_EQ(panel.Alpha(0), 0.0f);
    // The text grows from 0.6 s to 1.0 s and the first button follows, so at 1.1 s the second is
    // still hidden.
    scene.Step(6);  // 1.1 s
    EXPECT_GT(panel.Alpha(0), 0.0f);
    EXPECT_EQ(panel.Alpha(1), 0.0f);
    EXPECT_EQ(panel.text->LocalScale(), glm::vec3(1.0f));
    scene.Step(45);  // 2.0 s
    for (size_t i = 0; i < panel.images.size(); ++i) {
        EXPECT_FLOAT_EQ(panel.Alpha(i), 1.0f);
    }
    EXPECT_EQ(root.GetTransform().ChildCount(), rest.size());
}

TEST(WinSequence, WithoutPiecesTheTextGrowsAtOnce) {
    PuzzleScene scene;
    Panel panel(scene);
    panel.animation.AnimateWin({});
    scene.Step(2);
    EXPECT_GT(panel.text->LocalScale().x, 0.0f);
    // With no pulse the sequence starts 0.6 s earlier: the text takes the first 0.4 s, then the
    // first button appears.
    scene.Step(18);  // 0.4 s
    EXPECT_EQ(panel.Alpha(0), 0.0f);
    scene.Step(2);
    EXPECT_GT(panel.Alpha(0), 0.0f);
}

}  // namespace
}  // namespace vistaloom
