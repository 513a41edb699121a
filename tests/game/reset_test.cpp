/*
 * Checks that pressing R calls the reload callback once, that T does not call it, and that a
 * second frame with R still down does not call it again.
 */
#include "game/reset.hpp"

#include <gtest/gtest.h>

#include "engine/input/input_event.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

TEST(ResetTest, TheRKeyAsksForAFreshScene) {
    World world;
    int reloads = 0;
    world.CreateGameObject("Debug").AddComponent<Reset>().reloadScene = [&reloads] { ++reloads; };
    world.GetInput().Push(InputEvent::KeyDown(EKey::T));
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(reloads, 0);
    world.GetInput().Push(InputEvent::KeyDown(EKey::R));
    world.Frame(1.0f / 60.0f);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(reloads, 1) << "once per press, not per frame held";
}

}  // namespace
}  // namespace vistaloom
