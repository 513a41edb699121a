/*
 * Adds to the list that RegisterAsParent::Init empties, so it must run after that.
 */
#include "puzzle/register_as_billboard.hpp"

#include "engine/scene/transform.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {

void RegisterAsBillboard::Init() {
    PlayerInputs::billboards.push_back(&GetTransform());
}

}  // namespace vistaloom
