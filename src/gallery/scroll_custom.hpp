// The gallery list's scroll bar handle, shown only while the list moves: it fades in over 0.4 s
// when the scroll position changes, stays while it keeps changing, and fades out over 0.4 s once
// the position has rested for 0.8 s. Wire SetPosition to the scroll view's position change.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/coroutine.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class Scrollbar;
class UiImage;

class ScrollCustom : public Cloneable<ScrollCustom> {
public:
    static constexpr float FADE_SECONDS = 0.4f;
    // Seconds the position must rest before the handle fades out.
    static constexpr float REST_SECONDS = 0.8f;

    // The bar and its handle's image (set in the scene).
    Scrollbar* scrollbar = nullptr;
    UiImage* handle = nullptr;

    // Takes the list's normalised position (y 1 at the top): moves the bar, restarts the rest
    // time and shows the handle if it is hidden.
    void SetPosition(glm::vec2 position);

    // True while the handle is shown or fading in.
    bool Showing() const { return runtime.showing; }
    // Seconds since the position last changed, as the rest wait counts them.
    float TimeSinceChange() const { return runtime.timeSinceChange; }

protected:
    void OnCloned(const CloneMap& map) override;

private:
    void Show();
    // Counts the rest time frame by frame, then fades out. It runs on the Game controller, so it
    // goes on while the gallery is hidden.
    Coroutine WaitForNonUse();
    void FadeOut();

    struct Runtime {
        float timeSinceChange = 0.0f;
        bool showing = false;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
