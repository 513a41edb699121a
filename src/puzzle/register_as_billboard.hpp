// Marks a cut piece: Init appends its transform to the pieces the puzzle keeps facing the viewer.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class RegisterAsBillboard : public Cloneable<RegisterAsBillboard> {
public:
    // Appends this transform to PlayerInputs::billboards.
    void Init();
};

}  // namespace vistaloom
