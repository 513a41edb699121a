// The world-space dressing of the game scene, drawn in code so it needs no art files: the
// orthographic camera, a soft gradient backdrop, the win rays with their particle burst, and the
// lesson stroke's template.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vistaloom {

class Camera;
class GameObject;
class RaysAnimation;
class World;

class SceneArt {
public:
    // The backdrop's deep blue: the camera's clear colour, and the window's before the first
    // frame.
    static constexpr glm::vec4 BACKGROUND{0.12f, 0.16f, 0.33f, 1.0f};

    // An orthographic camera looking along +Z at `centre`; ViewFit sets its view size.
    static Camera& BuildCamera(World& world, glm::vec3 centre);
    // A backdrop far behind the picture, `size` world units square at scale 1 (ViewFit scales
    // it to cover the view).
    static GameObject& BuildBackdrop(World& world, glm::vec3 centre, float size);
    // The rays sprite behind the picture with its burst of particles.
    static RaysAnimation& BuildRays(World& world, glm::vec3 centre, float pictureSize);
    // An inactive template of the lesson stroke: a fingertip mark with a TutorialTrail and the
    // fading StrokeTrail behind it.
    static GameObject& BuildTrailTemplate(World& world, float pictureSize);
};

}  // namespace vistaloom
