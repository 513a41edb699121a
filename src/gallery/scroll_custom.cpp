/*
 * Each position change sets the rest timer back to zero. The first change while hidden also starts
 * the fade-in and one coroutine, which counts the timer up and ends in FadeOut. The `showing` flag
 * keeps a second coroutine from starting while one is waiting.
 */
#include "gallery/scroll_custom.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/game.hpp"

namespace vistaloom {

void ScrollCustom::SetPosition(glm::vec2 position) {
    if (scrollbar != nullptr) {
        scrollbar->SetValueWithoutNotify(position.y);
    }
    runtime.timeSinceChange = 0.0f;
    if (!runtime.showing) {
        Show();
    }
}

void ScrollCustom::Show() {
    // The list can move again while the last fade-out is still running; left alive, that tween
    // would pull the alpha towards 0 against the new fade-in.
    Sequence::KillTweensOf(this);
    runtime.showing = true;
    if (handle != nullptr) {
        Sequence::Create(this)->Insert(0.0f, handle->TweenAlpha(1.0f, FADE_SECONDS));
    }
    Component* runner = Game::instance != nullptr ? static_cast<Component*>(Game::instance) : this;
    runner->StartCoroutine(WaitForNonUse());
}

Coroutine ScrollCustom::WaitForNonUse() {
    while (runtime.timeSinceChange < REST_SECONDS) {
        runtime.timeSinceChange += Time::DeltaTime();
        co_await WaitForNextFrame();
    }
    FadeOut();
}

void ScrollCustom::FadeOut() {
    runtime.showing = false;
    if (handle != nullptr) {
        Sequence::Create(this)->Insert(0.0f, handle->TweenAlpha(0.0f, FADE_SECONDS));
    }
}

void ScrollCustom::OnCloned(const CloneMap& map) {
    scrollbar = map.Remap(scrollbar);
    handle = map.Remap(handle);
}

}  // namespace vistaloom
