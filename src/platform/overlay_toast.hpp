// The desktop toast: a dark rounded pill with the message in light text, low in the middle of the
// screen on a canvas of its own above every other one. It appears at once, stays about two
// seconds of real time (game time may be slowed or paused) and fades out; it never catches the
// pointer. It never hides a control the player can press now (a popup's button, say): while it
// is shown it moves up or down to the nearest place clear of them, and stays put only where no
// place is (a screen full of controls). One per scene: Create builds it in the world.
#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "platform/toast.hpp"

namespace vistaloom {

class CanvasGroup;
class CanvasScaler;
class RectTransform;
class UiText;
class World;

class OverlayToast : public Component, public Toast {
public:
    // Above every screen and popup.
    static constexpr int SORTING_ORDER = 1000;
    // Seconds fully shown, then fading.
    static constexpr float HOLD_SECONDS = 1.7f;
    static constexpr float FADE_SECONDS = 0.3f;

    // Builds the toast's canvas in `world`, hidden until the first message.
    static OverlayToast& Create(World& world);

    void Show(const std::string& message) override;

    // The message on screen, or empty once it has faded.
    std::string Shown() const;
    // Opacity of the toast now, 0 to 1.
    float Opacity() const;

protected:
    void Update() override;

private:
    // Sizes the pill around the text, wrapping long messages.
    void FitPill();
    // Moves the pill from its usual height to the nearest one clear of the controls.
    void KeepClearOfControls();

    CanvasScaler* scaler = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* pill = nullptr;
    UiText* text = nullptr;
    // Real seconds the current message has been shown; negative when none is.
    float shownFor = -1.0f;
};

}  // namespace vistaloom
