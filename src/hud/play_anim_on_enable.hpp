// Plays a short show animation every time its object is shown: the object grows from
// START_SCALE to its full size while a canvas group on it (when there is one) fades in. Used on
// popup cards and screens so they arrive rather than pop. Under reduced motion it only fades.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class PlayAnimOnEnable : public Cloneable<PlayAnimOnEnable> {
public:
    static constexpr float SECONDS = 0.2f;
    static constexpr float START_SCALE = 0.9f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vistaloom
