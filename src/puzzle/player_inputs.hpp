// The rotation controller of the puzzle. Every fixed step it turns the target orientation
// (`instantRotate`) by the player's drag, holds it in range during lessons, pulls the last
// degrees to upright, lets the picture root (`parent`) follow smoothly, keeps the pieces
// (`billboards`) facing the viewer, announces the completion value and detects the win. It also
// scrambles a freshly started picture and plays the 0.8 s intro, and shows the lesson stroke.
//
// The Game controller calls, per started picture: RegisterAsParent::Init on the new root, the
// cut (Explodable::fragmentInEditor), SetBasePosition, then DisplaceCurrentPicture or
// DisplaceCurrentPictureTutorial; a restart calls DisplaceCurrentPicture again. It sets Mode and
// finishedCountSource, and listens to OnWin; the scene sets the target, the win animation and the
// trail template.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"
#include "puzzle/inputs_mode.hpp"

namespace vistaloom {

class GameObject;
class Sequence;
class Transform;
class TutorialTrail;
class WinAnimation;

class PlayerInputs : public Cloneable<PlayerInputs> {
public:
    // Drag scale, degrees per screen-size of drag per second squared. Each fixed step of dt
    // seconds turns the target by
    //   mouse: (pixels moved * InputState::AXIS_SCALE / screen size) * dt * dt
    //   touch: (pixels moved / screen size) * dt * dt * dt
    // times SENSITIVITY times `turnSensitivity` times `speed`, where the pixels are the step's
    // share of the movement (InputState), so every pixel turns the picture once at any frame rate.
    // The time factors make the number large: at dt 0.02 s, a mouse drag across the whole
    // width turns 240 degrees, a finger's 48.
    static constexpr float SENSITIVITY = 6000000.0f;
    // Seconds without a drag before a lesson shows its stroke again.
    static constexpr float IDLE_LIMIT = 3.0f;
    // Length of the grow-and-turn intro, seconds.
    static constexpr float INTRO_SECONDS = 0.8f;
    // Length of the final turn to upright after a win, seconds.
    static constexpr float WIN_TURN_SECONDS = 0.4f;

    // Pivot: local position of the picture root and the target, centre of every turn.
    glm::vec3 basePosition{0.0f, 1.0f, 0.0f};
    // Turn multiplier.
    float speed = 1.0f;
    // The player's turning sensitivity (the settings screen's), a factor on every drag amount,
    // mouse and touch alike.
    float turnSensitivity = 1.0f;
    // Base following rate, per second.
    float baseSmooth = 0.5f;
    // The target orientation (set in the scene).
    Transform* instantRotate = nullptr;
    // The win panel's animation (set in the scene).
    WinAnimation* winAnimation = nullptr;
    // Template of the lesson stroke, instantiated on the first lesson intro.
    const GameObject* tutorialTrailTemplate = nullptr;
    // The player's count of finished pictures (set by the Game controller); 0 when unset.
    std::function<int()> finishedCountSource;

    // Completion value after every step in which the picture turned, and as a picture starts,
    // the completion of the turn it comes in at.
    static Event<float> OnRotationChange;
    // Once per won picture, inside the fixed step.
    static Event<> OnWin;
    // When an intro starts.
    static Event<> OnLevelStart;
    // The picture root (set by RegisterAsParent::Init).
    static Transform* parent;
    // The pieces, in cut order (appended by RegisterAsBillboard::Init).
    static std::vector<Transform*> billboards;

    PlayerInputs();

    // Registers the reset of the statics above with the world, so a test or a scene reload starts
    // clean; repeated calls replace the same registration.
    static void RegisterStaticReset();

    // Current input mode.
    EInputsMode Mode() const { return mode; }
    // Sets the input mode (the Game controller, per lesson).
    void SetMode(EInputsMode value) { mode = value; }
    // A lesson is running: Mode is not Normal.
    bool Tutorial() const { return mode != EInputsMode::Normal; }
    // Scramble measure of the last ordinary displacement (540 - |x - 180| - |y - 180|).
    int Rotation() const { return runtime.rotation; }
    // The picture is won: input is ignored until the next displacement.
    bool IsWon() const { return runtime.win; }
    // The intro is playing: input is ignored until it completes.
    bool IsInIntro() const { return runtime.intro; }
    // Current following rate, per second.
    float Smooth() const { return runtime.smooth; }
    // Seconds since the last drag or stroke.
    float TimeSinceLastMove() const { return runtime.timeSinceLastMove; }

    // Scramble measure of target tilt angles x, y (degrees): 540 - |x - 180| - |y - 180|,
    // truncated towards zero.
    static int ScrambleMeasure(float x, float y);
    // Completion in [0, 1] from world Euler angles (x, y), degrees; 1 when upright.
    static float GetCompletionPercentage(glm::vec2 rotation);
    // A target at Euler angles `targetDegrees` is already where the pull to upright takes over.
    static bool StartsInPullRange(glm::vec3 targetDegrees);
    // Lesson clamp: target's local x and y held in [-100, 0] degrees, roll 0.
    void ClampInstantRotate();
    // Pulls the target towards upright keeping its roll: at once when fast, else by 5 x step.
    void RotateCloserToWin(bool fast);
    // Places the picture root and the target at basePosition.
    void SetBasePosition();
    // Ordinary scramble (random start and target by finished count, a target inside the pull
    // range drawn again), then the intro.
    void DisplaceCurrentPicture();
    // The ordinary scramble's target Euler angles, degrees, from the global generator as it
    // stands: tilt by finished count, then roll; a target inside the pull range is drawn again.
    glm::vec3 DrawTargetAngles() const;
    // Lesson scramble (fixed tilt by Mode), then the intro; throws std::out_of_range on a bad Mode.
    void DisplaceCurrentPictureTutorial();
    // Target tilt, degrees, while fewer than 10 pictures are finished: both of one sign.
    void SetMaxRotationTillLevel10(float& x, float& y) const;
    // Target tilt, degrees, from 10 finished pictures on: each in [40, 320].
    void SetMaxRotation(float& x, float& y) const;
    // Turns every piece to face the viewer with no roll relative to the picture root.
    static void SetBillboards();
    // Grows the root from nothing and turns it to the target over INTRO_SECONDS.
    void IntroAnimation();
    // Announces OnWin, then turns the root to upright and plays the win panel.
    void Win();
    // Starts the current lesson's stroke at once; nothing in Normal.
    void MoveTutorialTrail();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    int FinishedCount() const;
    // Horizontal and vertical drag amounts of this step (before the input mode).
    glm::vec2 DragAmounts(float dt) const;

    EInputsMode mode = EInputsMode::Normal;
    struct Runtime {
        bool win = false;
        bool intro = false;
        float smooth = 0.0f;
        // The live lesson stroke, created on the first lesson intro.
        TutorialTrail* tutorialTrail = nullptr;
        float timeSinceLastMove = 0.0f;
        int rotation = 0;
        // The root's scale at the end of a running intro, kept so a new scramble during it does
        // not take a half-grown scale for the end scale.
        std::shared_ptr<Sequence> introSequence;
        Transform* introRoot = nullptr;
        glm::vec3 introEndScale{1.0f};
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
