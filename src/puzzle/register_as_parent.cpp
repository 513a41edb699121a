/*
 * Hands the puzzle's shared static state to a new root and withdraws it on destruction.
 */
#include "puzzle/register_as_parent.hpp"

#include "engine/scene/transform.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {

void RegisterAsParent::Init() {
    PlayerInputs::RegisterStaticReset();
    PlayerInputs::billboards = {};
    PlayerInputs::parent = &GetTransform();
}

void RegisterAsParent::OnDestroy() {
    // A newer root may already have taken over, and its pieces must stay listed.
    if (PlayerInputs::parent == &GetTransform()) {
        PlayerInputs::parent = nullptr;
        PlayerInputs::billboards.clear();
    }
}

}  // namespace vistaloom
