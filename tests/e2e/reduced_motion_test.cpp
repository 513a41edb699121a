// A win on the real scene with reduced motion off and on. Off, the rays turn in, the particles
// burst, the pieces pulse and the congratulation grows in; on, none of that moves, yet the win
// still reads: the picture completes and the text and buttons fade in. The won frame with it on
// is saved for a person to look at.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "e2e/game_session.hpp"
#include "engine/render/image.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/game.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/rays_animation.hpp"

namespace vistaloom::testing {
namespace {

struct WinSeen {
    bool rays = false;
    bool particles = false;
    bool piecesMoved = false;
    bool textScaled = false;
    float textAlpha = 0.0f;
    float buttonsAlpha = 0.0f;
};

class ReducedMotionTest : public GameSession {
protected:
    // A player past the lessons, so the win is an ordinary picture's with its whole panel.
    void StoreLessonsDone() {
        StoreFirstThemeFinished(3);
        platform.preferences.SetInt(Game::THEME_KEY, 0);
        platform.preferences.SetInt(Game::PICTURE_KEY, 2);
    }

    // Wins the started picture and watches the win sequence for three seconds.
    WinSeen WinAndWatch() {
        PoseWon();
        std::vector<glm::vec3> rest;
        for (const Transform* piece : PlayerInputs::billboards) {
            rest.push_back(piece->LocalPosition());
        }
        const GameObject& panel = *scene.hud.winPanel;
        WinSeen seen;
        for (float t = 0.0f; t < 3.0f; t += FRAME) {
            world->Frame(FRAME);
            seen.rays |= scene.rays->GetGameObject().ActiveInHierarchy();
            seen.particles |= scene.rays->winParticle->IsAlive();
            for (std::size_t i = 0; i < rest.size(); ++i) {
                seen.piecesMoved |=
                    glm::length(PlayerInputs::billboards[i]->LocalPosition() - rest[i]) > 1e-4f;
            }
            if (panel.ActiveInHierarchy()) {
                seen.textScaled |= scene.hud.winText.transform->LocalScale() != glm::vec3(1.0f);
            }
        }
        EXPECT_TRUE(scene.playerInputs->IsWon());
        seen.textAlpha = scene.hud.winText.color.get().a;
        seen.buttonsAlpha = 1.0f;
        for (const ColorHook& button : scene.hud.winButtonFades) {
            seen.buttonsAlpha = std::min(seen.buttonsAlpha, button.get().a);
        }
        return seen;
    }
};

TEST_F(ReducedMotionTest, AWinMovesNothingButTheTurnToUprightAndStillFadesInItsPanel) {
    StartGl(SCREEN);
    StoreLessonsDone();
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full");
        platform.preferences.SetInt(PreferenceKeys::REDUCE_MOTION, reduced ? 1 : 0);
        // The end of a world puts the screen back to its default size.
        world.reset();
        Screen::SetSize(SCREEN.x, SCREEN.y);
        Launch();
        const WinSeen seen = WinAndWatch();
        EXPECT_EQ(seen.rays, !reduced);
        EXPECT_EQ(seen.particles, !reduced);
        EXPECT_EQ(seen.piecesMoved, !reduced);
        EXPECT_EQ(seen.textScaled, !reduced);
        EXPECT_NEAR(seen.textAlpha, 1.0f, 1e-3f) << "the congratulation reads";
        EXPECT_NEAR(seen.buttonsAlpha, 1.0f, 1e-3f) << "the win buttons are there";
        EXPECT_TRUE(scene.hud.winPanel->ActiveInHierarchy());
    }
    GameScene::DrawFrame(*world, *renderer);
    WritePng(OutputFile("reduced_motion_won.png"), renderer->CaptureFrame());
}

}  // namespace
}  // namespace vistaloom::testing
