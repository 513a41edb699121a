/*
 * Checks the entrance of a card from enabling to the end, once in full and once under reduced
 * motion. Both fade from 0 to 1, but only the full one also grows.
 */
#include "hud/play_anim_on_enable.hpp"

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "engine/tween/reduced_motion.hpp"
#include "engine/ui/canvas_group.hpp"

namespace vistaloom {
namespace {

TEST(PlayAnimOnEnableTest, ACardGrowsAndFadesInOrUnderReducedMotionOnlyFades) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full");
        World world;
        ReducedMotion::Set(reduced);
        GameObject& card = world.CreateGameObject("Card");
        // Inactive until the group and the animation are attached, since the animation starts on
        // enabling.
        card.SetActive(false);
        CanvasGroup& group = card.AddComponent<CanvasGroup>();
        card.AddComponent<PlayAnimOnEnable>();
        card.SetActive(true);
        const float startScale = reduced ? 1.0f : PlayAnimOnEnable::START_SCALE;
        EXPECT_FLOAT_EQ(card.GetTransform().LocalScale().x, startScale);
        EXPECT_FLOAT_EQ(group.alpha, 0.0f);
        world.Frame(0.0f);
        world.Frame(PlayAnimOnEnable::SECONDS * 0.5f);
        EXPECT_GT(group.alpha, 0.0f);
        EXPECT_EQ(card.GetTransform().LocalScale().x == 1.0f, reduced) << "growing only at full";
        // Brings the total to one and a half times the duration, so the end values must hold
        // beyond the end.
        world.Frame(PlayAnimOnEnable::SECONDS);
        EXPECT_FLOAT_EQ(card.GetTransform().LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    }
    // The last round switched reduced motion on, so this sees a real change undone when that
    // round's world was destroyed.
    EXPECT_FALSE(ReducedMotion::IsOn()) << "a world's end sets it back";
}

}  // namespace
}  // namespace vistaloom
