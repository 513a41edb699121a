#include "app/autoplay_bot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/input/input_event.hpp"
#include "engine/input/input_state.hpp"
#include "engine/input/screen.hpp"
#include "engine/math/rotation.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/game.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {
namespace {

// An angle in degrees folded to (-180, 180].
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// Completion above which the puzzle pulls the last degrees in by itself.
constexpr float PULL_IN_COMPLETION = 0.99f;
// Turns smaller than this, degrees, are left alone.
constexpr float NEGLIGIBLE_DEGREES = 0.3f;
// Fraction of the screen a stroke may span.
constexpr float MAX_STROKE_SPAN = 0.8f;
// Seconds the cluster must hold still to count as caught up.
constexpr float STILL_SECONDS = 0.1f;

}  // namespace

AutoplayBot::~AutoplayBot() {
    PlayerInputs::OnWin.Remove(winHandle);
}

void AutoplayBot::Awake() {
    winHandle = PlayerInputs::OnWin.Add([this] { OnWon(); });
}

void AutoplayBot::OnDestroy() {
    PlayerInputs::OnWin.Remove(winHandle);
    winHandle = 0;
}

glm::vec2 AutoplayBot::DegreesPerPixel() const {
    const float dt = Time::FixedDeltaTime();
    const float perAxisUnit = InputState::AXIS_SCALE * dt * dt * PlayerInputs::SENSITIVITY *
                              (playerInputs != nullptr ? playerInputs->speed : 1.0f);
    return {perAxisUnit / static_cast<float>(Screen::Width()),
            perAxisUnit / static_cast<float>(Screen::Height())};
}

void AutoplayBot::OnWon() {
    if (phase == EPhase::Done) {
        return;
    }
    ++wins;
    const Game* game = Game::instance;
    char line[128];
    std::snprintf(line, sizeof line, "won theme=%d picture=%d seconds=%.2f",
                  game != nullptr ? game->CurrentThemeId() : -1,
                  game != nullptr ? game->CurrentPictureId() : -1,
                  game != nullptr ? Time::TimeSinceStart() - game->TimeFromGameStart() : 0.0f);
    std::ostream& out = output != nullptr ? *output : std::cout;
    out << line << std::endl;
    if (held) {
        GetWorld().GetInput().Push(InputEvent::MouseUp(0, pointer));
        held = false;
    }
    phase = EPhase::Celebrating;
    phaseTime = 0.0f;
}

void AutoplayBot::Grip(glm::vec2 at) {
    gripAt = at;
    phase = EPhase::Gripping;
    step = 0;
}

void AutoplayBot::Update() {
    if (playerInputs == nullptr || phase == EPhase::Done) {
        return;
    }
    InputState& input = GetWorld().GetInput();
    phaseTime += Time::DeltaTime();
    const glm::vec2 screen(static_cast<float>(Screen::Width()),
                           static_cast<float>(Screen::Height()));
    const Transform* root = PlayerInputs::parent;

    switch (phase) {
        case EPhase::WaitingForPicture:
            if (root != nullptr && root != playedRoot && !playerInputs->intro &&
                !playerInputs->win) {
                playedRoot = root;
                if (screenshot) {
                    screenshot(PictureName("intro"));
                }
                strokeFrames = 0;
                Grip(screen * 0.5f);
            }
            break;
        case EPhase::Gripping:
            // Lift the finger, put it down where the stroke starts: one event per frame, so no
            // jump of the pointer counts as a drag.
            if (step == 0 && held) {
                input.Push(InputEvent::MouseUp(0, pointer));
                held = false;
            } else if (step == 1) {
                pointer = gripAt;
                input.Push(InputEvent::MouseMove(pointer));
            } else if (step == 2) {
                input.Push(InputEvent::MouseDown(0, pointer));
                held = true;
                phaseTime = 0.0f;
                stillTime = 0.0f;
                lastSeen = root != nullptr ? root->Rotation() : glm::quat(1, 0, 0, 0);
                phase = strokeFrames > 0 ? EPhase::Stroking : EPhase::Settling;
            }
            ++step;
            break;
        case EPhase::Settling: {
            if (root == nullptr) {
                break;
            }
            const glm::quat seen = root->Rotation();
            stillTime =
                Angle(lastSeen, seen) < SETTLED_DEGREES ? stillTime + Time::DeltaTime() : 0.0f;
            lastSeen = seen;
            if (stillTime >= STILL_SECONDS || phaseTime >= MAX_SETTLE_SECONDS) {
                PlanStroke();
            }
            break;
        }
        case EPhase::Stroking:
            pointer += strokeStep;
            input.Push(InputEvent::MouseMove(pointer));
            if (--strokeFrames <= 0) {
                phase = EPhase::Settling;
                phaseTime = 0.0f;
                stillTime = 0.0f;
            }
            break;
        case EPhase::Celebrating:
            if (phaseTime >= WIN_SEQUENCE_SECONDS) {
                if (screenshot) {
                    screenshot(PictureName("won"));
                }
                if (wins >= winsToPlay) {
                    phase = EPhase::Done;
                    if (quit) {
                        quit();
                    }
                } else {
                    phase = EPhase::Tapping;
                    step = 0;
                }
            }
            break;
        case EPhase::Tapping: {
            if (nextButton == nullptr || canvas == nullptr) {
                phase = EPhase::Done;
                break;
            }
            const glm::vec2 at = RectTransform::Of(nextButton->GetGameObject()).Rect().Center() *
                                 canvas->ScaleFactor();
            if (step == 0) {
                pointer = at;
                input.Push(InputEvent::MouseMove(at));
            } else if (step == 1) {
                input.Push(InputEvent::MouseDown(0, at));
            } else {
                input.Push(InputEvent::MouseUp(0, at));
                phase = EPhase::WaitingForPicture;
            }
            ++step;
            break;
        }
        case EPhase::Done:
            break;
    }
}

void AutoplayBot::PlanStroke() {
    phaseTime = 0.0f;
    stillTime = 0.0f;
    const glm::vec3 euler = EulerAngles(PlayerInputs::parent->Rotation());
    const float ex = Signed(euler.x);
    const float ey = Signed(euler.y);
    if (PlayerInputs::GetCompletionPercentage({euler.x, euler.y}) > PULL_IN_COMPLETION) {
        return;  // the puzzle pulls the rest in; keep the finger still
    }
    const glm::vec2 degreesPerPixel = DegreesPerPixel();
    // A frame sees on average this many fixed steps, each applying the frame's movement.
    const float stepsPerFrame = std::max(Time::DeltaTime() / Time::FixedDeltaTime(), 0.25f);
    const glm::vec2 screen(static_cast<float>(Screen::Width()),
                           static_cast<float>(Screen::Height()));

    // Turning about the vertical axis first, then about the horizontal one, undoes the tilt
    // exactly (orientation = Y * X * roll), so free play does one axis per stroke.
    glm::vec2 drag{0.0f};
    const bool horizontal = std::abs(ey) >= NEGLIGIBLE_DEGREES;
    switch (playerInputs->Mode()) {
        case EInputsMode::Normal:
            if (horizontal) {
                drag.x = ey / (degreesPerPixel.x * stepsPerFrame);
            } else {
                drag.y = -ex / (degreesPerPixel.y * stepsPerFrame);
            }
            break;
        case EInputsMode::LockY:
            drag.x = ey / (degreesPerPixel.x * stepsPerFrame);
            break;
        case EInputsMode::LockX:
            drag.y = -ex / (degreesPerPixel.y * stepsPerFrame);
            break;
        case EInputsMode::SynchronizeAxes: {
            // Only vertical minus horizontal counts: a diagonal stroke, up and to the left.
            const float amount = -ex / (2.0f * degreesPerPixel.y * stepsPerFrame);
            drag = {-amount * screen.x / screen.y, amount};
            break;
        }
    }
    const float length = glm::length(drag);
    if (length < 0.5f) {
        return;
    }
    const float maxLength = MAX_STROKE_SPAN * std::min(screen.x, screen.y);
    if (length > maxLength) {
        drag *= maxLength / length;
    }
    strokeFrames = std::clamp(static_cast<int>(std::ceil(glm::length(drag) / MAX_PIXELS_PER_FRAME)),
                              MIN_STROKE_FRAMES, MAX_STROKE_FRAMES);
    strokeStep = drag / static_cast<float>(strokeFrames);
    Grip(screen * 0.5f - drag * 0.5f);
}

std::string AutoplayBot::PictureName(const char* what) {
    const Game* game = Game::instance;
    char name[96];
    std::snprintf(name, sizeof name, "%03d-%s-theme%d-picture%d.png", shots, what,
                  game != nullptr ? game->CurrentThemeId() : -1,
                  game != nullptr ? game->CurrentPictureId() : -1);
    ++shots;
    return name;
}

}  // namespace vistaloom
