/*
 * Runs the reloadScene callback on the frame R goes down, provided one is set.
 */
#include "game/reset.hpp"

#include "engine/input/input.hpp"

namespace vistaloom {

void Reset::Update() {
    if (Input::GetKeyDown(EKey::R) && reloadScene) {
        reloadScene();
    }
}

}  // namespace vistaloom
