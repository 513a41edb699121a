// A built-in player for demos and tests. It plays the way a person does, through the same input
// path: it looks at the cluster's orientation on screen, answers with mouse drags in the
// directions the current input mode allows (holding the button still while the picture catches
// up), taps the next button after each win, and stops after a number of wins. Every win prints
// one line: "won theme=<theme id> picture=<picture id> seconds=<time from start to win>".
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <string>

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class Button;
class Canvas;
class PlayerInputs;
class Transform;

class AutoplayBot : public Component {
public:
    // Seconds the bot lets the win sequence play before it looks and taps next.
    static constexpr float WIN_SEQUENCE_SECONDS = 2.8f;
    // Turn per frame, degrees, below which the cluster counts as having caught up.
    static constexpr float SETTLED_DEGREES = 0.05f;
    // Longest wait for the cluster to catch up before the next stroke, seconds.
    static constexpr float MAX_SETTLE_SECONDS = 2.5f;
    // Frames one stroke takes at most and at least.
    static constexpr int MAX_STROKE_FRAMES = 30;
    static constexpr int MIN_STROKE_FRAMES = 6;
    // Pixels the pointer moves per frame at most during a stroke.
    static constexpr float MAX_PIXELS_PER_FRAME = 24.0f;

    // The rotation controller whose picture the bot solves (set in the scene).
    PlayerInputs* playerInputs = nullptr;
    // The button tapped after a win, and the canvas it is on (set in the scene).
    Button* nextButton = nullptr;
    Canvas* canvas = nullptr;
    // Wins after which the bot stops and calls `quit`.
    int winsToPlay = 1;
    std::function<void()> quit;
    // Called with a file name after each intro and each win sequence; null takes no pictures.
    std::function<void(const std::string& fileName)> screenshot;
    // Where the win lines go (standard output when null).
    std::ostream* output = nullptr;

    ~AutoplayBot() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class EPhase {
        WaitingForPicture,
        Gripping,
        Settling,
        Stroking,
        Celebrating,
        Tapping,
        Done
    };

    void OnWon();
    void PlanStroke();
    // Degrees one pixel of pointer movement in a frame turns the target per fixed step: x for
    // a horizontal drag (about the vertical axis), y for a vertical drag.
    glm::vec2 DegreesPerPixel() const;
    void Grip(glm::vec2 at);
    std::string PictureName(const char* what);

    EPhase phase = EPhase::WaitingForPicture;
    int wins = 0;
    int shots = 0;
    int step = 0;
    int strokeFrames = 0;
    float phaseTime = 0.0f;
    float stillTime = 0.0f;
    bool held = false;
    glm::vec2 pointer{0.0f};
    glm::vec2 strokeStep{0.0f};
    glm::vec2 gripAt{0.0f};
    glm::quat lastSeen{1.0f, 0.0f, 0.0f, 0.0f};
    const Transform* playedRoot = nullptr;
    EventHandle winHandle = 0;
};

}  // namespace vistaloom
