// A world with a reference-sized canvas and an event system, fonts from the system's Comfortaa,
// and pointer helpers that go through the world's input like a player's finger.
#pragma once

#include <gtest/gtest.h>

#include "engine/input/input_event.hpp"
#include "engine/input/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/ui_builder.hpp"

namespace vistaloom::testing {

// Serves the system's Comfortaa under the style's font names.
inline void RegisterTestFonts() {
    const std::string folder = "/usr/share/fonts/truetype/comfortaa/";
    FontLibrary::Register(Style::FONT_REGULAR, Font::LoadFile(folder + "Comfortaa-Regular.ttf"));
    FontLibrary::Register(Style::FONT_BOLD, Font::LoadFile(folder + "Comfortaa-Bold.ttf"));
}

class UiWorldTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    static void SetUpTestSuite() { RegisterTestFonts(); }

    UiWorldTest() { Screen::SetSize(1080, 1920); }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }
    void Press(glm::vec2 at) {
        world.GetInput().Push(InputEvent::MouseDown(0, at));
        Frame();
    }
    void Move(glm::vec2 to) {
        world.GetInput().Push(InputEvent::MouseMove(to));
        Frame();
    }
    void Release(glm::vec2 at) {
        world.GetInput().Push(InputEvent::MouseUp(0, at));
        Frame();
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Release(at);
    }
    // A finger drag from `from` to `to` in `steps` frames, then lifted.
    void Swipe(glm::vec2 from, glm::vec2 to, int steps) {
        world.GetInput().Push(InputEvent::FingerDown(1, from));
        Frame();
        for (int i = 1; i <= steps; ++i) {
            world.GetInput().Push(
                InputEvent::FingerMove(1, from + (to - from) * (float(i) / float(steps))));
            Frame();
        }
        world.GetInput().Push(InputEvent::FingerUp(1, to));
        Frame();
    }
    // Centre of a widget in screen pixels.
    glm::vec2 CentreOf(const Component& widget) const {
        return RectTransform::Of(widget.GetGameObject()).Rect().Center() * canvas.ScaleFactor();
    }

    World world;
    Canvas& canvas = UiBuilder::CreateCanvas(world, "Canvas");
    EventSystem& events = UiBuilder::CreateEventSystem(world);
};

}  // namespace vistaloom::testing
