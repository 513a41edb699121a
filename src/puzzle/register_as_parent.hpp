// Marks a picture template's root: Init makes it the rotation parent of the puzzle and starts an
// empty piece list for the cut to fill.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class RegisterAsParent : public Cloneable<RegisterAsParent> {
public:
    // Empties PlayerInputs::billboards, then sets PlayerInputs::parent to this transform.
    void Init();

protected:
    // A destroyed root stops being the parent, so nothing turns a dead picture.
    void OnDestroy() override;
};

}  // namespace vistaloom
