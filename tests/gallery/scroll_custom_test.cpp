/*
 * Checks when the scroll handle is shown and how it fades, by changing the position and stepping
 * frames of 0.05 s. SetPosition passes the vertical part to the scrollbar and restarts the rest
 * time; Showing turns false once the list has rested long enough, and the fade-out follows.
 */
#include "gallery/scroll_custom.hpp"

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/ui_image.hpp"

namespace vistaloom::testing {
namespace {

class ScrollCustomTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.05f;

    ScrollCustomTest() {
        GameObject& object = world.CreateGameObject("Bar");
        scroll = &object.AddComponent<ScrollCustom>();
        scroll->scrollbar = &object.AddComponent<Scrollbar>();
        scroll->handle =
            &world.CreateGameObject("Handle", &object.GetTransform()).AddComponent<UiImage>();
        scroll->handle->SetAlpha(0.0f);
        world.Frame(FRAME);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }

    World world;
    ScrollCustom* scroll = nullptr;
};

TEST_F(ScrollCustomTest, TheHandleFadesInWhileTheListMovesAndOutOnceItRests) {
    scroll->SetPosition({0.0f, 0.7f});
    EXPECT_TRUE(scroll->Showing());
    EXPECT_FLOAT_EQ(scroll->scrollbar->Value(), 0.7f);
    Frames(8);  // 0.4 s
    EXPECT_NEAR(scroll->handle->Alpha(), 1.0f, 1e-3f);

    // Moving on keeps it shown: each change restarts the rest, not the fade-in.
    for (int i = 0; i < 30; ++i) {
        // The 30 frames last 1.5 s, longer than the rest that hides the handle, so without the
        // restart it would go away in this loop.
        scroll->SetPosition({0.0f, 0.7f - 0.01f * static_cast<float>(i)});
        Frames(1);
        ASSERT_TRUE(scroll->Showing());
        ASSERT_NEAR(scroll->handle->Alpha(), 1.0f, 1e-3f);
    }
    // With the loop's last frame these make 16 since the last change, or 0.8 s; two more reach 0.9
    // s, so the limit lies between.
    Frames(15);  // 0.75 s of rest
    EXPECT_TRUE(scroll->Showing());
    Frames(2);
    EXPECT_FALSE(scroll->Showing());
    EXPECT_GT(scroll->handle->Alpha(), 0.0f) << "fading out";
    Frames(9);
    EXPECT_NEAR(scroll->handle->Alpha(), 0.0f, 1e-3f);

    scroll->SetPosition({0.0f, 0.2f});
    EXPECT_TRUE(scroll->Showing());
    // The frame of the change counts in full, so the time starts at 0.05 and not at 0.
    EXPECT_FLOAT_EQ(scroll->TimeSinceChange(), FRAME) << "the wait counts from at once";
}

}  // namespace
}  // namespace vistaloom::testing
