// Instantiate copies the scene's own components: the lesson stroke's trail, copied while it
// runs, takes on the copies of the mark it came with instead of adding a second row.
#include <gtest/gtest.h>

#include "app/scene_art.hpp"
#include "app/stroke_trail.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "support/instantiate_case.hpp"

namespace vistaloom {
namespace {

TEST(InstantiateSettings, StrokeTrailHasNoSettingsToCopy) {
    World world;
    testing::ExpectInstantiateCopiesSettings(world,
                                             testing::FlagOnlyCase<StrokeTrail>("StrokeTrail"));
}

TEST(InstantiateRuntime, ACopiedRunningStrokeKeepsOneRowOfCopies) {
    World world;
    GameObject& stroke = world.Instantiate(SceneArt::BuildTrailTemplate(world, 10.0f));
    stroke.SetActive(true);
    world.Frame(1.0f / 60.0f);
    ASSERT_EQ(stroke.GetTransform().ChildCount(), StrokeTrail::GHOSTS);

    GameObject& copy = world.Instantiate(stroke);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(copy.GetTransform().ChildCount(), StrokeTrail::GHOSTS);
}

}  // namespace
}  // namespace vistaloom
