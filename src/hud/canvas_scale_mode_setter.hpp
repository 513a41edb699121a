// Keeps a canvas whole on wide screens. A canvas authored for tall phones matches the screen's
// width; on a screen less tall than 16:9 (a 4:3 tablet, any landscape window) that would cut its
// top and bottom, so there the canvas is scaled by the height instead and "CHANGED" is logged.
// Sits on the canvas with its scaler; set when created and again whenever the screen's size
// changes (a desktop window may be resized or turned), restoring the authored match on a tall
// screen.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"

namespace vistaloom {

class CanvasScaler;

class CanvasScaleModeSetter : public Cloneable<CanvasScaleModeSetter> {
public:
    // Height over width below which the canvas matches the height.
    static constexpr float TALLEST_MATCHING_HEIGHT = 16.0f / 9.0f;

    // True when a screen of `screenPixels` needs the canvas scaled by the height.
    static bool MatchesHeight(glm::vec2 screenPixels);

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply(glm::ivec2 screenPixels);

    struct Runtime {
        CanvasScaler* scaler = nullptr;
        // The scene's match, put back on a tall screen.
        float authoredMatch = 0.0f;
        glm::ivec2 appliedFor{0, 0};
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
