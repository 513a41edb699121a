/*
 * Checks when SceneSession builds and replaces its world. The build function and a probe component
 * both write to one story list, so the order of building and closing can be compared directly.
 */
#include "app/scene_session.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace vistaloom {
namespace {

// Says when its world closes.
class ClosingProbe : public Component {
public:
    // Must be set before the world closes, since OnDestroy uses it without a null check.
    std::vector<std::string>* story = nullptr;

protected:
    void OnDestroy() override { story->push_back("closed"); }
};

TEST(SceneSessionTest, AReloadAskedForInAFrameReplacesTheWorldBeforeTheNext) {
    // Declared before the session so that it outlives it: the last world's probe still writes here
    // when the session ends.
    std::vector<std::string> story;
    int builds = 0;
    SceneSession session([&](World& world) {
        ++builds;
        story.push_back("build " + std::to_string(builds));
        world.CreateGameObject("scene " + std::to_string(builds))
            .AddComponent<ClosingProbe>()
            .story = &story;
    });
    EXPECT_EQ(builds, 0) << "nothing is built before the first frame";

    World& first = session.ForNextFrame();
    EXPECT_NE(first.Find("scene 1"), nullptr);
    // Without a reload request the same world is handed out again, and nothing is rebuilt.
    EXPECT_EQ(&session.ForNextFrame(), &first);

    session.RequestReload();
    EXPECT_EQ(builds, 1) << "the frame asking for the reload finishes in its own world";
    World& second = session.ForNextFrame();
    EXPECT_NE(second.Find("scene 2"), nullptr);
    EXPECT_EQ(story, (std::vector<std::string>{"build 1", "closed", "build 2"}))
        << "the old world closes before the new one is built";
}

}  // namespace
}  // namespace vistaloom
