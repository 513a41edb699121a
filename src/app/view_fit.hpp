// Fits the orthographic camera to the screen's shape, every frame, so resizes and turns are
// followed: the won picture stays whole between the win text above it and the win buttons below
// it, with background on both sides, and the scrambled cloud of pieces (the ball their depths
// were drawn in) stays on the screen, above the advert banner's strip. The larger of the two
// needs sets the view. The backdrop is scaled to cover the view.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"

namespace vistaloom {

class Camera;
class CanvasScaler;
class Transform;

class ViewFit : public Component {
public:
    // What a picture needs, world units: half the won picture's width and height, and the
    // radius of its cloud of pieces.
    struct Picture {
        glm::vec2 halfSize{1.0f, 1.0f};
        float cloudRadius = 1.0f;
    };

    // Set by the scene.
    Camera* camera = nullptr;
    const CanvasScaler* scaler = nullptr;
    Transform* backdrop = nullptr;
    float backdropSize = 1.0f;  // the backdrop's world size at scale 1
    Picture picture;

    // Half the view height, world units, for a screen of `screenPixels` whose canvas has
    // `canvasScale` pixels per canvas unit and whose bottom `bottomInset` pixels are kept for the
    // advert banner (the HUD sits above them).
    static float OrthographicSizeFor(glm::vec2 screenPixels, float canvasScale, float bottomInset,
                                     const Picture& picture);

protected:
    void Update() override;
};

}  // namespace vistaloom
