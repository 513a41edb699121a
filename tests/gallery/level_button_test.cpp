/*
 * Steps a LevelButton through small fixed frames and checks its two animations, the unlock and the
 * finished-artwork glow, at chosen moments. The fixture builds the button with its rays, icon and
 * number as child objects; a test starts an animation, calls PlayTo with growing times and reads
 * alpha, scale and rotation in between. Times count from the start of the animation through
 * `played`, so it goes back to zero before a replay.
 */
#include "gallery/level_button.hpp"

#include <gtest/gtest.h>

#include "engine/math/rotation.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace vistaloom::testing {
namespace {

class LevelButtonTest : public ::testing::Test {
protected:
    static constexpr float STEP = 0.01f;

    LevelButtonTest() {
        GameObject& object = world.CreateGameObject("Level Button");
        button = &object.AddComponent<LevelButton>();
        button->rays = &Part<UiImage>(object, "Rays");
        button->rays->SetAlpha(0.0f);
        button->rays->GetGameObject().SetActive(false);
        button->icon = &Part<UiImage>(object, "Icon");
        button->levelNumber = &Part<UiText>(object, "Number");
        // The alpha of 0.9 lets a test tell a fade back to the number's own colour from one that
        // ends at 1.
        button->levelNumber->SetColor({0.2f, 0.4f, 0.8f, 0.9f});
        button->levelNumber->GetGameObject().SetActive(false);
        world.Frame(STEP);
    }

    template <class C>
    C& Part(GameObject& parent, const char* name) {
        return world.CreateGameObject(name, &parent.GetTransform()).AddComponent<C>();
    }

    // Plays on to `seconds` after the animation was started.
    void PlayTo(float seconds) {
        // The half step absorbs rounding in the running sum: a sum of 0.1999999 for 0.2 s would
        // otherwise cost one frame more. A time already reached plays nothing.
        while (played + STEP * 0.5f < seconds) {
            world.Frame(STEP);
            played += STEP;
        }
    }

    float RaysTurn() const { return EulerAngles(button->rays->GetTransform().LocalRotation()).z; }

    World world;
    LevelButton* button = nullptr;
    float played = 0.0f;
};

TEST_F(LevelButtonTest, UnlockFadesTheLockOutAndTheNumberInLongerTheLaterItStarts) {
    struct Case {
        float delay, iconGone, numberFrom, numberDone;
    };
    // Index 0 (delay 0) takes 0.6 s in all, index 5 (delay 0.5) 1.6 s.
    for (const Case& c : {Case{0.0f, 0.2f, 0.2f, 0.6f}, Case{0.5f, 1.2f, 0.7f, 1.6f}}) {
        SCOPED_TRACE(c.delay);
        // The same button serves both cases, and the first leaves its icon transparent and
        // inactive.
        button->icon->SetAlpha(1.0f);
        button->icon->GetGameObject().SetActive(true);
        played = 0.0f;
        button->AnimateUnlock(c.delay);
        EXPECT_TRUE(button->levelNumber->GetGameObject().ActiveSelf());
        PlayTo(c.delay);
        EXPECT_FLOAT_EQ(button->icon->Alpha(), 1.0f);
        // With delay 0.5 the number starts at 0.7 s, while the lock is still fading until 1.2 s;
        // with delay 0 it starts just as the lock is gone, at 0.2 s.
        PlayTo(c.numberFrom);
        EXPECT_EQ(button->levelNumber->Alpha(), 0.0f);
        PlayTo(c.iconGone + 0.02f);
        EXPECT_EQ(button->icon->Alpha(), 0.0f);
        PlayTo(c.numberDone - 0.05f);
        EXPECT_LT(button->levelNumber->Alpha(), 0.9f);
        // Already transparent, the icon object stays active until the number has finished too.
        EXPECT_TRUE(button->icon->GetGameObject().ActiveSelf());
        PlayTo(c.numberDone + 0.02f);
        const glm::vec4 number = button->levelNumber->Color();
        EXPECT_NEAR(glm::distance(number, glm::vec4(0.2f, 0.4f, 0.8f, 0.9f)), 0.0f, 1e-5f)
            << "its own colour, only the alpha taken away and back";
        EXPECT_FALSE(button->icon->GetGameObject().ActiveSelf());
    }
}

TEST_F(LevelButtonTest, FinishedArtworkGlowsPopsAndTurnsTheRaysOnEveryPlay) {
    button->AnimateFinishedArtwork();
    EXPECT_TRUE(button->rays->GetGameObject().ActiveSelf());
    PlayTo(0.3f);
    EXPECT_NEAR(button->rays->Alpha(), 1.0f, 1e-3f);
    PlayTo(0.55f);
    EXPECT_NEAR(button->icon->GetTransform().LocalScale().x, 1.2f, 1e-3f);
    PlayTo(0.9f);
    EXPECT_NEAR(button->icon->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    PlayTo(1.02f);
    EXPECT_FALSE(button->rays->GetGameObject().ActiveSelf());
    EXPECT_NEAR(RaysTurn(), 15.0f, 0.5f);

    // The rotation is not put back after a play, so this one starts near 15 and ends near 30.
    played = 0.0f;
    button->AnimateFinishedArtwork();
    PlayTo(1.02f);
    EXPECT_NEAR(RaysTurn(), 30.0f, 0.5f) << "the turn adds up";

    played = 0.0f;
    button->AnimateFinishedArtwork();
    PlayTo(0.4f);
    Sequence::KillTweensOf(button);
    EXPECT_FALSE(button->rays->GetGameObject().ActiveSelf()) << "hidden when killed too";
}

}  // namespace
}  // namespace vistaloom::testing
