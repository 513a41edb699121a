/*
 * Keeps one mode flag that picks both the icon and the event a click announces, so the two agree
 * once Set has run.
 */
#include "hud/button_next.hpp"

#include "engine/ui/ui_text.hpp"

namespace vistaloom {

void ButtonNext::Set(bool finishedArtwork) {
    runtime.restart = finishedArtwork;
    if (icon != nullptr) {
        icon->SetText(runtime.restart ? restartSprite : nextSprite);
    }
}

void ButtonNext::OnClick() {
    if (runtime.restart) {
        restartClick.Announce();
    } else {
        nextClick.Announce();
    }
}

}  // namespace vistaloom
