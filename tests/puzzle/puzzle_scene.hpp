// A headless puzzle scene for tests: a world stepped one fixed step per frame, a rotation
// controller with its target, a win panel, a trail template that counts its strokes, and
// pictures built from templates with a generated texture.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "content/picture_template.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {

class Explodable;
class WinAnimation;

class PuzzleScene {
public:
    // Frame time that gives exactly one fixed step per frame.
    static constexpr float FRAME = 0.02f;

    PuzzleScene();

    // A box-outlined template of `extraPoints` points with a fixed seed.
    static PictureTemplate Template(int extraPoints, int seed = 7);
    // Builds a picture, registers it, cuts it and scales it as a start does; no scramble.
    GameObject& CreatePicture(const PictureTemplate& picture);
    // Creates, cuts, places and scrambles a picture (lesson scramble when the mode is not
    // Normal), then steps through the intro.
    GameObject& StartPicture(const PictureTemplate& picture);
    // Runs `frames` frames of FRAME seconds.
    void Step(int frames);
    // Holds the mouse down, moves it by `perFrame` pixels in each of `frames` frames, and
    // releases it in the frame after (releaseAfter false keeps it down).
    void Drag(glm::vec2 perFrame, int frames, bool releaseAfter = true);
    // Puts the root and the target at Euler angles, ready for input.
    void Pose(glm::vec3 rootDegrees, glm::vec3 targetDegrees);

    World world;
    PlayerInputs* inputs = nullptr;
    Transform* target = nullptr;
    WinAnimation* winAnimation = nullptr;
    GameObject* trailTemplate = nullptr;
    std::shared_ptr<int> strokes = std::make_shared<int>(0);
    int finishedCount = 0;

private:
    glm::vec2 mouse{270.0f, 480.0f};
};

}  // namespace vistaloom
