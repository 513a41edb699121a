// The gallery's stand-in for a theme that opens after a number of finished pictures: under the
// theme's header it shows how far the player is ("4/10"), and once the finished count reaches the
// theme's unlockCount, wherever the picture was won, it records the theme as unlocked, tells the
// gallery to open the theme's buttons and removes itself.
//
// The gallery creates it from a template, sets ThemeId, the theme record and itself, and shows the
// current count; the widget's Start starts listening and unlocks a theme already due.
#pragma once

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class MenuUI;
class UiText;
struct ThemeConfig;

class ThemeProgressUnlocker : public Cloneable<ThemeProgressUnlocker> {
public:
    // The progress text (part of the template).
    UiText* progressText = nullptr;
    // The theme to unlock, its index in the sorted list, and the gallery that shows its buttons
    // (set by the gallery).
    const vistaloom::ThemeConfig* ThemeConfig = nullptr;
    int ThemeId = 0;
    MenuUI* gallery = nullptr;

    // At or past the theme's unlockCount: unlocks the theme (once: a theme the record already
    // holds is not added again), opens its buttons, stops listening and destroys the widget.
    // Below it: shows "<progress>/<unlockCount>".
    void SetProgress(int progress);
    // Shows "<progress>/<unlockCount>" below the unlock count, nothing at or past it, and
    // unlocks nothing: the gallery calls it as it builds, so the count is right in the frame the
    // gallery first shows (an unlock waits for Start, when the theme's buttons exist).
    void ShowProgress(int progress);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Runtime {
        EventHandle listening = 0;
        bool done = false;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
