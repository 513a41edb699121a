// Mirrors a set of widgets left to right within their parents: the HUD's buttons for a
// left-handed player, so the ones used most sit under the left thumb. Each widget's horizontal
// anchors, pivot and offset are reflected about its parent's centre, so a button EDGE in from
// the right edge sits EDGE in from the left one, and a widget inside its parent stays inside.
// Switching back restores the authored layout.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"

namespace vistaloom {

class RectTransform;

class MirroredLayout : public Cloneable<MirroredLayout> {
public:
    // The widgets to mirror (set by the builder).
    std::vector<RectTransform*> widgets;

    bool IsMirrored() const { return runtime.mirrored; }
    // Mirrors the widgets, or puts them back; nothing happens when already so.
    void SetMirrored(bool mirrored);

protected:
    void OnCloned(const CloneMap& map) override;

private:
    struct Runtime {
        bool mirrored = false;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
