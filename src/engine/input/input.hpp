// Static facade over the current world's input state, for game code.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/input/key.hpp"
#include "engine/input/touch.hpp"

namespace vistaloom {

class Input {
public:
    // Each forwards to World::Current()->GetInput(); with no world they report nothing pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();
    static glm::vec2 MouseScrollDelta();
    static float GetAxis(const std::string& name);
    static int TouchCount();
    static Touch GetTouch(int i);
    static bool GetKeyDown(EKey key);
    static bool GetKey(EKey key);
    static bool GetKeyUp(EKey key);
    static bool BackKeyDown();
    // Paths of the files dropped on the window this frame (InputState::DroppedFiles).
    static const std::vector<std::string>& DroppedFiles();
    // Hides this frame's back key from the code that asks after this (InputState::UseBackKey).
    static void UseBackKey();
};

}  // namespace vistaloom
