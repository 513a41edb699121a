// One swipe of the length the drag formula gives solves each lesson, at a phone's shape and a
// window's, however the frames fall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/game_session.hpp"
#include "engine/input/input_event.hpp"

namespace vistaloom::testing {
namespace {

struct Shape {
    const char* name;
    glm::ivec2 size;
};

constexpr Shape SHAPES[] = {{"phone 390x844", {390, 844}}, {"window 1280x720", {1280, 720}}};

class SwipeLengthTest : public GameSession {
protected:
    // The lesson's swipe by the formula, a mouse pixel turning 240 / width degrees across and
    // 240 / height up: the first lesson's 80 degrees take a third of the width to the left, the
    // second's a third of the height up. The third counts up minus left, on a diagonal up and to
    // the left; there a turn of the picture's tilt a tilts it by cos a, so its 80 degrees take
    // the integral of sec a over them, ln(sec 80 + tan 80) radians.
    static glm::vec2 FormulaSwipe(int lesson, glm::vec2 screen) {
        switch (lesson) {
            case 0:
                return {-screen.x / 3.0f, 0.0f};
            case 1:
                return {0.0f, screen.y / 3.0f};
            default: {
                const float tilt = glm::radians(80.0f);
                const float turn = glm::degrees(std::log(1.0f / std::cos(tilt) + std::tan(tilt)));
                const float d = turn / (240.0f * (1.0f / screen.x + 1.0f / screen.y));
                return {-d, d};
            }
        }
    }

    // Plays lesson `lesson` at `shape` with one swipe of `swipe` pixels over `frames` frames
    // (one: the whole swipe between two frames), after `phase` idle frames; true when it won
    // without another touch.
    bool SwipeWins(Shape shape, int lesson, glm::vec2 swipe, int frames, int phase) {
        world.reset();  // the last launch's world took its screen size with it
        Screen::SetSize(shape.size.x, shape.size.y);
        StoreFirstThemeFinished(lesson);
        Launch();
        bool won = false;
        const EventHandle handle = PlayerInputs::OnWin.Add([&won] { won = true; });
        while (scene.playerInputs->IsInIntro()) {
            world->Frame(FRAME);
        }
        for (int i = 0; i < phase; ++i) {
            world->Frame(FRAME);
        }
        const glm::vec2 from = glm::vec2(shape.size) * 0.5f - swipe * 0.5f;
        Input(InputEvent::MouseMove(from));
        Input(InputEvent::MouseDown(0, from));
        for (int frame = 1; frame <= frames; ++frame) {
            Input(InputEvent::MouseMove(from + swipe * (static_cast<float>(frame) / frames)));
        }
        Input(InputEvent::MouseUp(0, from + swipe));
        for (int frame = 0; !won && frame < 180; ++frame) {
            world->Frame(FRAME);
        }
        PlayerInputs::OnWin.Remove(handle);
        return won;
    }

    void Input(InputEvent event) {
        world->GetInput().Push(event);
        world->Frame(FRAME);
    }
};

TEST_F(SwipeLengthTest, ASwipeOfTheFormulasLengthSolvesEachLessonAndOneSixPercentShortDoesNot) {
    for (const Shape& shape : SHAPES) {
        for (int lesson = 0; lesson < 3; ++lesson) {
            SCOPED_TRACE(std::string(shape.name) + ", lesson " + std::to_string(lesson));
            const glm::vec2 formula = FormulaSwipe(lesson, glm::vec2(shape.size));
            // 60 Hz frames against 50 Hz steps line up again every six frames.
            for (int phase = 0; phase < 6; ++phase) {
                EXPECT_TRUE(SwipeWins(shape, lesson, formula, 30, phase)) << "phase " << phase;
                EXPECT_TRUE(SwipeWins(shape, lesson, formula, 1, phase))
                    << "phase " << phase << ", in one frame";
            }
            EXPECT_FALSE(SwipeWins(shape, lesson, formula * 0.94f, 30, 0))
                << "the turn should be the formula's, not more";
        }
    }
}

}  // namespace
}  // namespace vistaloom::testing
