// The fading trail behind the lesson stroke's fingertip mark: a row of smaller, fainter copies
// of the mark that follow where it has just been, so the stroke reads as a swipe and not as a
// dot. Sits on the stroke's object beside its sprite and TutorialTrail; the copies are children
// made when it starts, so they hide with the stroke. A jump of the mark (a new stroke placed at
// its start) clears the trail.
#pragma once

#include <cstddef>
#include <deque>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/component.hpp"

namespace vistaloom {

class SpriteRenderer;
class Transform;

class StrokeTrail : public Cloneable<StrokeTrail> {
public:
    // Copies of the mark behind it, and the frames between two of them.
    static constexpr std::size_t GHOSTS = 10;
    static constexpr std::size_t FRAMES_APART = 3;
    // Share of the mark's size and alpha the nearest copy has; the farthest fades to nothing.
    static constexpr float NEAREST_SCALE = 0.8f;
    static constexpr float NEAREST_ALPHA = 0.6f;
    // Name of the copies' objects, children of the stroke's.
    static constexpr const char* GHOST_NAME = "Stroke Ghost";
    // Movement in one frame, world units, taken for a jump to a new stroke's start.
    static constexpr float JUMP = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Runtime {
        SpriteRenderer* mark = nullptr;
        std::vector<SpriteRenderer*> ghosts;
        // Where the mark was, newest first.
        std::deque<glm::vec3> path;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
