// A spinning decoration: every frame its object turns in its own axes, by -60 degrees per second
// about y, then -30 about x, then -12 about z. It stands still under reduced motion.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class RotateFlareHolder : public Cloneable<RotateFlareHolder> {
protected:
    void Update() override;
};

}  // namespace vistaloom
