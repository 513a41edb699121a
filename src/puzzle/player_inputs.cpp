#include "puzzle/player_inputs.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/input/input.hpp"
#include "engine/input/screen.hpp"
#include "engine/math/rotation.hpp"
#include "engine/random/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/event_system.hpp"
#include "puzzle/tutorial_trail.hpp"
#include "puzzle/win_animation.hpp"

namespace vistaloom {

Event<float> PlayerInputs::OnRotationChange;
Event<> PlayerInputs::OnWin;
Event<> PlayerInputs::OnLevelStart;
Transform* PlayerInputs::parent = nullptr;
std::vector<Transform*> PlayerInputs::billboards;

namespace {

constexpr float GENTLE_PULL_THRESHOLD = 0.99f;
constexpr float FAST_PULL_THRESHOLD = 0.996f;
constexpr float WIN_THRESHOLD = 0.999f;
constexpr float FOLLOW_EPSILON_DEGREES = 1e-11f;
// Signed degrees. Lessons start at -80 and are solved at 0, so the upper limit stops a drag from
// turning past the solution.
constexpr float LESSON_MIN_TILT = -100.0f;
constexpr float LESSON_MAX_TILT = 0.0f;

// Distance of an angle in [0, 360) from 0, degrees.
float Fold(float degrees) {
    // 350 gives 10, and 180 gives the largest result, 180.
    const float a = std::abs(degrees);
    return a > 180.0f ? 360.0f - a : a;
}

// Takes an angle in [0, 360): 280 becomes -80, while 180 stays 180.
float SignedDegrees(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

std::out_of_range BadMode(EInputsMode mode) {
    return std::out_of_range("input mode out of range: " + std::to_string(static_cast<int>(mode)));
}

bool PrimaryPointerReleased() {
    if (Input::GetMouseButtonUp(0)) {
        return true;
    }
    // Only the first finger counts here; lifting a second one is no release.
    if (Input::TouchCount() > 0) {
        const ETouchPhase phase = Input::GetTouch(0).phase;
        return phase == ETouchPhase::Ended || phase == ETouchPhase::Canceled;
    }
    return false;
}

// Held down, or released during this frame (a still finger counts).
bool PrimaryPointerDragging() {
    return Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) || Input::TouchCount() > 0;
}

}  // namespace

// The statics hold raw pointers to scene objects and listeners, so they are cleared together. The
// callback captures nothing and therefore does not depend on the instance that registered it.
void PlayerInputs::RegisterStaticReset() {
    World::AddStaticReset(&billboards, [] {
        OnRotationChange.Clear();
        OnWin.Clear();
        OnLevelStart.Clear();
        parent = nullptr;
        billboards.clear();
    });
}

PlayerInputs::PlayerInputs() {
    RegisterStaticReset();
}

void PlayerInputs::Awake() {
    RegisterStaticReset();
}

// The copied pointers still name the objects the original used, so they are put through the clone
// map.
void PlayerInputs::OnCloned(const CloneMap& map) {
    instantRotate = map.Remap(instantRotate);
    winAnimation = map.Remap(winAnimation);
    tutorialTrailTemplate = map.Remap(tutorialTrailTemplate);
}

// Without a source this counts as no pictures finished, which gives the easiest scramble range.
int PlayerInputs::FinishedCount() const {
    return finishedCountSource ? finishedCountSource() : 0;
}

// 540 when both angles are 180, and one less for each degree either is away from it, cut to a
// whole number: (100, 300) gives 540 - 80 - 120 = 340.
int PlayerInputs::ScrambleMeasure(float x, float y) {
    return static_cast<int>(540.0f - std::abs(x - 180.0f) - std::abs(y - 180.0f));
}

// A fraction, not a percentage: 1 is upright and 0 has both axes at 180. (350, 20) folds to 10 +
// 20, giving 330 / 360, about 0.917. Roll is left out, so a picture can be won at any roll.
float PlayerInputs::GetCompletionPercentage(glm::vec2 rotation) {
    return (360.0f - (Fold(rotation.x) + Fold(rotation.y))) / 360.0f;
}

glm::vec2 PlayerInputs::DragAmounts(float dt) const {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (width <= 0.0f || height <= 0.0f) {
        return glm::vec2(0.0f);
    }
    const int touches = Input::TouchCount();
    if (touches == 0) {
        return glm::vec2(Input::GetAxis("Mouse X") * dt / width,
                         Input::GetAxis("Mouse Y") * dt / height) *
               (SENSITIVITY * turnSensitivity);
    }
    // Every finger adds its own movement, so fingers moving apart cancel out. Its time factor is
    // the step's: a finger's time since it last moved would make the same swipe turn more at a
    // lower frame rate or between hesitant touch reports.
    glm::vec2 drag(0.0f);
    for (int i = 0; i < touches; ++i) {
        const Touch touch = Input::GetTouch(i);
        drag.x += touch.deltaPosition.x * dt / width * dt;
        drag.y += touch.deltaPosition.y * dt / height * dt;
    }
    return drag * (SENSITIVITY * turnSensitivity);
}

// One step of play: move the target by the drag, pull it in when nearly solved, let the root
// follow it, then test for a win. Nothing happens until both a root and a target exist.
void PlayerInputs::FixedUpdate() {
    if (runtime.intro || runtime.win || parent == nullptr || instantRotate == nullptr) {
        return;
    }
    const float dt = Time::DeltaTime();
    // Read before anything moves: the pull and the announced value use the tilt at the start of
    // the step, while the win test at the end reads the root again.
    const glm::vec3 start = parent->EulerAngles();
    const float fx = Fold(start.x);
    const float fy = Fold(start.y);

    // A press on a button or a popup belongs to the UI, not to the picture below it.
    if (PrimaryPointerDragging() && !EventSystem::UiHasPointer(GetWorld())) {
        runtime.timeSinceLastMove = 0.0f;
        runtime.smooth = baseSmooth * 5.0f;
        glm::vec2 drag = DragAmounts(dt);
        switch (mode) {
            case EInputsMode::Normal:
                break;
            // drag.x turns about the up axis and drag.y about the right axis, so LockX leaves only
            // the x tilt to the player and LockY only the y tilt.
            case EInputsMode::LockX:
                drag.x = 0.0f;
                break;
            case EInputsMode::LockY:
                drag.y = 0.0f;
                break;
            case EInputsMode::SynchronizeAxes:
                // Both axes get the same value, so dragging up and dragging left add up: (-0.2,
                // 0.1) becomes 0.3 on each.
                drag = glm::vec2(drag.y - drag.x);
                break;
            default:
                throw BadMode(mode);
        }
        // The turn axes are the main camera's (world axes without a camera).
        const Camera* camera = Camera::Main();
        const glm::vec3 up = camera ? camera->GetTransform().Up() : glm::vec3(0, 1, 0);
        const glm::vec3 right = camera ? camera->GetTransform().Right() : glm::vec3(1, 0, 0);
        // Left-handed: a positive turn about up moves the viewer's side to the left, so a drag
        // to the right turns by the negative amount.
        instantRotate->RotateAround(basePosition, up, -(drag.x * dt * speed));
        instantRotate->RotateAround(basePosition, right, drag.y * dt * speed);
        if (mode != EInputsMode::Normal) {
            ClampInstantRotate();
        }
    } else {
        runtime.timeSinceLastMove += dt;
        // Resetting the timer makes the hint come back after each further idle period. Normal mode
        // has no hint.
        if (runtime.timeSinceLastMove > IDLE_LIMIT && mode != EInputsMode::Normal) {
            MoveTutorialTrail();
            runtime.timeSinceLastMove = 0.0f;
        }
    }
    // Has to follow the drag branch: the release frame still counts as dragging and sets the
    // faster smoothing, which this replaces for the glide after letting go.
    if (PrimaryPointerReleased()) {
        runtime.smooth = baseSmooth * 1.5f;
    }

    const float completion = (360.0f - (fx + fy)) / 360.0f;
    if (completion > GENTLE_PULL_THRESHOLD) {
        RotateCloserToWin(completion > FAST_PULL_THRESHOLD);
    }

    // With the root already on the target nothing moves and nothing is announced, so the HUD
    // keeps the last value.
    if (Angle(parent->Rotation(), instantRotate->Rotation()) > FOLLOW_EPSILON_DEGREES) {
        // Covers a share of the remaining angle, so the root slows down as it nears the target;
        // with smooth * dt at 0.1 it goes a tenth of the way each step.
        parent->SetRotation(
            Slerp(parent->Rotation(), instantRotate->Rotation(), runtime.smooth * dt));
        SetBillboards();
        OnRotationChange.Announce(completion);
    }

    const glm::vec3 now = parent->EulerAngles();
    if (GetCompletionPercentage({now.x, now.y}) > WIN_THRESHOLD) {
        // Set before Win so that later steps stop at the top of this method and the win is
        // announced once per scramble.
        runtime.win = true;
        // Must come before Win, which resets instantRotate to identity: the root closes its last
        // gap to the target here and keeps the roll that the win turn then takes out.
        parent->SetRotation(instantRotate->Rotation());
        Win();
    }
}

bool PlayerInputs::StartsInPullRange(glm::vec3 targetDegrees) {
    // The trip through a quaternion gives the angles FixedUpdate will read. (180, 180, 0) looks
    // far off as drawn, yet it is the same rotation as (0, 0, 180), which counts as solved.
    const glm::vec3 upright = EulerAngles(Euler(targetDegrees));
    return GetCompletionPercentage({upright.x, upright.y}) > GENTLE_PULL_THRESHOLD;
}

// Holds lesson tilts between the limits and removes the roll that turning about the camera axes
// brings in. The angles are made signed first, since otherwise 280 would be clamped to 0 instead
// of staying at -80; 250 becomes -110 and is held at -100.
void PlayerInputs::ClampInstantRotate() {
    const glm::vec3 angles = instantRotate->LocalEulerAngles();
    const float a = glm::clamp(SignedDegrees(angles.x), LESSON_MIN_TILT, LESSON_MAX_TILT);
    float b = glm::clamp(SignedDegrees(angles.y), LESSON_MIN_TILT, LESSON_MAX_TILT);
    if (mode == EInputsMode::SynchronizeAxes) {
        b = a;
    }
    instantRotate->SetLocalEulerAngles({a, b, 0.0f});
}

// The goal has no x or y tilt but keeps the present roll, because completion ignores roll and Win
// levels it afterwards.
void PlayerInputs::RotateCloserToWin(bool fast) {
    const float roll = instantRotate->LocalEulerAngles().z;
    const float factor = fast ? 15.0f : 5.0f * Time::DeltaTime();
    instantRotate->SetRotation(Slerp(instantRotate->Rotation(), Euler({0.0f, 0.0f, roll}), factor));
}

void PlayerInputs::SetBasePosition() {
    if (parent != nullptr) {
        parent->SetLocalPosition(basePosition);
    }
    if (instantRotate != nullptr) {
        instantRotate->SetLocalPosition(basePosition);
    }
}

// Gives the root a random start and the target another random rotation; the intro turns the one
// into the other. The target has to be set before IntroAnimation, which reads it as the end of the
// turn. Setting intro keeps drags out until that turn is over.
void PlayerInputs::DisplaceCurrentPicture() {
    runtime.win = false;
    runtime.intro = true;
    Random::InitState(Random::TickCount());
    // Drawn one at a time: the order of the draws is part of the scramble.
    const float startX = Random::Range(30.0f, 330.0f);
    const float startY = Random::Range(30.0f, 330.0f);
    const float startZ = Random::Range(0.0f, 360.0f);
    if (parent != nullptr) {
        parent->SetLocalEulerAngles({startX, startY, startZ});
    }

    const glm::vec3 target = DrawTargetAngles();
    if (instantRotate != nullptr) {
        instantRotate->SetLocalEulerAngles(target);
    }
    runtime.rotation = ScrambleMeasure(target.x, target.y);

    SetBillboards();
    IntroAnimation();
}

glm::vec3 PlayerInputs::DrawTargetAngles() const {
    // Tilts near 180 degrees on both axes read back as nearly upright; a start the pull-in
    // would finish on its own is drawn again.
    glm::vec3 target(0.0f);
    do {
        // Counts 0 to 9 use the range that narrows with progress, from 10 on the fixed one. The
        // limit also keeps the divisor in SetMaxRotationTillLevel10 at 1.1 or more.
        if (FinishedCount() <= 9) {
            SetMaxRotationTillLevel10(target.x, target.y);
        } else {
            SetMaxRotation(target.x, target.y);
        }
        target.z = Random::Range(0.0f, 360.0f);
    } while (StartsInPullRange(target));
    return target;
}

// The lesson scramble has fixed tilts in place of random ones, and only on axes the mode lets the
// player turn, since a tilt on a locked axis could not be undone. The root is not given a start
// rotation, so the intro turns it from wherever it is.
void PlayerInputs::DisplaceCurrentPictureTutorial() {
    runtime.win = false;
    runtime.intro = true;
    Random::InitState(Random::TickCount());
    glm::vec2 tilt;
    switch (mode) {
        case EInputsMode::Normal:
        case EInputsMode::SynchronizeAxes:
            tilt = {-80.0f, -80.0f};
            break;
        case EInputsMode::LockX:
            tilt = {-80.0f, 0.0f};
            break;
        case EInputsMode::LockY:
            tilt = {0.0f, -80.0f};
            break;
        default:
            throw BadMode(mode);
    }
    if (instantRotate != nullptr) {
        instantRotate->SetLocalEulerAngles({tilt.x, tilt.y, 0.0f});
    }
    SetBillboards();
    IntroAnimation();
}

void PlayerInputs::SetMaxRotationTillLevel10(float& x, float& y) const {
    const float d = static_cast<float>(FinishedCount()) * -0.1f + 2.0f;
    const float r = Random::Range(0.0f, 1.0f);
    // The smallest tilt per axis grows with progress: 40 / 2 = 20 degrees with none finished, 40 /
    // 1.5, about 26.7, after five and 40 / 1.1, about 36.4, after nine.
    const float least = 40.0f / d;
    // One draw picks the sign for both axes, so they tilt either both positive or both negative.
    if (r > 0.5f) {
        x = Random::Range(least, 180.0f);
        y = Random::Range(least, 180.0f);
    } else {
        x = Random::Range(-least, -180.0f);
        y = Random::Range(-least, -180.0f);
    }
}

void PlayerInputs::SetMaxRotation(float& x, float& y) const {
    // Each drawn angle is at least 40 degrees from upright, counted either way round. The pair can
    // still amount to a nearly upright rotation, which is why DrawTargetAngles checks it.
    x = Random::Range(40.0f, 320.0f);
    y = Random::Range(40.0f, 320.0f);
}

void PlayerInputs::SetBillboards() {
    // Facing the viewer means a world rotation of identity, so a piece's local rotation is the
    // inverse of its parent's world rotation, less that inverse's roll. Pieces share the picture
    // root as parent: the result is worked out once per parent, not once per piece.
    const Transform* lastParent = nullptr;
    // Tells that nothing is worked out yet from a piece without a parent; lastParent is null in
    // both cases.
    bool haveFacing = false;
    glm::quat facing(1.0f, 0.0f, 0.0f, 0.0f);
    for (Transform* piece : billboards) {
        const Transform* owner = piece->Parent();
        if (!haveFacing || owner != lastParent) {
            const glm::quat parentWorld =
                owner ? owner->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            const glm::vec3 local = EulerAngles(glm::inverse(parentWorld));
            facing = Euler({local.x, local.y, 0.0f});
            lastParent = owner;
            haveFacing = true;
        }
        piece->SetLocalRotation(facing);
    }
}

void PlayerInputs::IntroAnimation() {
    OnLevelStart.Announce();
    // The completion bar shows the new picture from its start, not the last value of the one
    // before: the picture turns in to this target.
    if (instantRotate != nullptr) {
        const glm::vec3 target = instantRotate->EulerAngles();
        OnRotationChange.Announce(GetCompletionPercentage({target.x, target.y}));
    }

    if (parent != nullptr) {
        // A scramble during a running intro (or the win turn) replaces it; the end scale is the
        // one that intro was growing to, not the half-grown scale of this moment.
        const bool introRunning = runtime.introSequence && runtime.introSequence->IsActive() &&
                                  runtime.introRoot == parent;
        const glm::vec3 endScale = introRunning ? runtime.introEndScale : parent->LocalScale();
        Sequence::KillTweensOf(this);
        runtime.introRoot = parent;
        runtime.introEndScale = endScale;
        parent->SetLocalScale(glm::vec3(0.0f));

        const glm::quat turnTo =
            instantRotate ? instantRotate->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        runtime.introSequence = Sequence::Create(this);
        runtime.introSequence->Insert(0.0f, Tween::Scale(*parent, endScale, INTRO_SECONDS))
            .Insert(0.0f, Tween::LocalRotate(*parent, EulerAngles(turnTo), INTRO_SECONDS))
            .OnUpdate([] { SetBillboards(); })
            .OnComplete([this] { runtime.intro = false; });
    } else {
        runtime.intro = false;
    }

    if (mode != EInputsMode::Normal) {
        if (runtime.tutorialTrail == nullptr && tutorialTrailTemplate != nullptr) {
            GameObject& trail = GetWorld().Instantiate(*tutorialTrailTemplate);
            trail.GetTransform().SetPosition(basePosition);
            runtime.tutorialTrail = trail.GetComponent<TutorialTrail>();
        }
        MoveTutorialTrail();
    }
}

void PlayerInputs::Win() {
    OnWin.Announce();
    // Tested after the announcement, so listeners hear of the win even when there is no root to
    // animate.
    if (parent == nullptr) {
        return;
    }
    Sequence::KillTweensOf(this);
    std::shared_ptr<Sequence> turn = Sequence::Create(this);
    if (instantRotate != nullptr) {
        instantRotate->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // FixedUpdate has already brought x and y close to 0, so this turn mainly takes out the roll.
    // The pieces go to the win animation only once the root is level.
    turn->Insert(0.0f, Tween::LocalRotate(*parent, glm::vec3(0.0f), WIN_TURN_SECONDS))
        .OnComplete([this] {
            if (winAnimation != nullptr) {
                winAnimation->AnimateWin(billboards);
            }
        });
}

// Shows the drag that solves the lesson: leftwards for LockY, upwards for LockX and along the
// diagonal between them when the axes are synchronized. With unturned camera axes these drags
// raise the tilt from -80 towards 0.
void PlayerInputs::MoveTutorialTrail() {
    const float y0 = basePosition.y;
    glm::vec3 from;
    glm::vec3 to;
    switch (mode) {
        case EInputsMode::Normal:
            return;
        case EInputsMode::LockY:
            from = {2.0f, y0, -5.0f};
            to = {-2.0f, y0, -5.0f};
            break;
        case EInputsMode::LockX:
            from = {0.0f, y0 - 2.0f, -5.0f};
            to = {0.0f, y0 + 2.0f, -5.0f};
            break;
        case EInputsMode::SynchronizeAxes:
            from = {2.0f, y0 - 2.0f, -5.0f};
            to = {-2.0f, y0 + 2.0f, -5.0f};
            break;
        default:
            throw BadMode(mode);
    }
    if (runtime.tutorialTrail != nullptr) {
        runtime.tutorialTrail->Move(from, to, 0.0f);
    }
}

}  // namespace vistaloom
