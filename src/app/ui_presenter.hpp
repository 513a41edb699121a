// Hands the canvases to the renderer once per frame, so the UI is drawn over the scene. Sits on
// the last object of the scene, so every widget has had its Update first.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class Renderer;

class UiPresenter : public Component {
public:
    // The renderer the frame is drawn with (set by the scene).
    Renderer* renderer = nullptr;

protected:
    void Update() override;
};

}  // namespace vistaloom
