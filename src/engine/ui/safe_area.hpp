// The part of the screen controls may use: the whole screen less a strip at the bottom that
// something drawn there keeps for itself (the advert banner). Put a SafeArea on a screen's root
// and the root, with every control in it, stays above the strip: each frame it stretches the root
// over its parent less the inset, in that canvas's units. Whoever draws the strip sets the inset;
// it is 0 until then and after a world reset.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class Transform;

class SafeArea : public Cloneable<SafeArea> {
public:
    // Pixels kept clear at the bottom of the screen.
    static float BottomInset();
    // Sets the pixels kept clear at the bottom (values below 0 become 0).
    static void SetBottomInset(float pixels);
    // The inset in the units of the canvas above `transform`.
    static float BottomInsetIn(const Transform& transform);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace vistaloom
