/*
 * Answers input queries by looking up the current world on each call and passing the question to
 * its InputState. Without a world, most queries return false or zero, while GetAxis and GetTouch
 * ask a fresh InputState so that bad arguments still throw.
 */
#include "engine/input/input.hpp"

#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

// The pointer is fetched anew for each query and not kept, so a change of current world takes
// effect at once.
const InputState* State() {
    World* world = World::Current();
    return world != nullptr ? &world->GetInput() : nullptr;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return State() != nullptr && State()->GetMouseButtonDown(button);
}

bool Input::GetMouseButton(int button) {
    return State() != nullptr && State()->GetMouseButton(button);
}

bool Input::GetMouseButtonUp(int button) {
    return State() != nullptr && State()->GetMouseButtonUp(button);
}

glm::vec2 Input::MousePosition() {
    return State() != nullptr ? State()->MousePosition() : glm::vec2(0.0f);
}

glm::vec2 Input::MouseScrollDelta() {
    return State() != nullptr ? State()->MouseScrollDelta() : glm::vec2(0.0f);
}

float Input::GetAxis(const std::string& name) {
    if (State() == nullptr) {
        // Same answer for a misspelt name with or without a world.
        InputState empty;
        return empty.GetAxis(name);
    }
    return State()->GetAxis(name);
}

int Input::TouchCount() {
    return State() != nullptr ? State()->TouchCount() : 0;
}

Touch Input::GetTouch(int i) {
    if (State() == nullptr) {
        // An empty state has no touches, so any index throws std::out_of_range here.
        InputState empty;
        return empty.GetTouch(i);
    }
    return State()->GetTouch(i);
}

bool Input::GetKeyDown(EKey key) {
    return State() != nullptr && State()->GetKeyDown(key);
}

bool Input::GetKey(EKey key) {
    return State() != nullptr && State()->GetKey(key);
}

bool Input::GetKeyUp(EKey key) {
    return State() != nullptr && State()->GetKeyUp(key);
}

bool Input::BackKeyDown() {
    return State() != nullptr && State()->BackKeyDown();
}

const std::vector<std::string>& Input::DroppedFiles() {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<std::string> none;
    return State() != nullptr ? State()->DroppedFiles() : none;
}

void Input::UseBackKey() {
    // Goes to the world directly, since State() gives only const access.
    if (World* world = World::Current()) {
        world->GetInput().UseBackKey();
    }
}

}  // namespace vistaloom
