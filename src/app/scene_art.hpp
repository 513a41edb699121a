// The world-space dressing of the game scene, drawn in code so it needs no art files: the
// orthographic camera, a soft gradient backdrop, the win rays with their particle burst, and the
// lesson stroke's template.
#pragma once

#include <glm/vec3.hpp>

namespace vistaloom {

class Camera;
class GameObject;
class RaysAnimation;
class World;

class SceneArt {
public:
    // Half the view height per world unit of picture size: the picture, at the game's 0.75
    // scale, fills most of a portrait screen's width.
    static constexpr float VIEW_PER_PICTURE = 0.8f;

    // An orthographic camera looking along +Z at `centre` that frames a picture `pictureSize`
    // world units across.
    static Camera& BuildCamera(World& world, glm::vec3 centre, float pictureSize);
    // A backdrop far behind the picture, covering the view.
    static GameObject& BuildBackdrop(World& world, glm::vec3 centre, float pictureSize);
    // The rays sprite behind the picture with its burst of particles.
    static RaysAnimation& BuildRays(World& world, glm::vec3 centre, float pictureSize);
    // An inactive template of the lesson stroke (a soft dot with a TutorialTrail).
    static GameObject& BuildTrailTemplate(World& world, float pictureSize);
};

}  // namespace vistaloom
