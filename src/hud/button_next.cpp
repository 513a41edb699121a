#include "hud/button_next.hpp"

#include "engine/ui/ui_text.hpp"

namespace vistaloom {

void ButtonNext::Set(bool finishedArtwork) {
    restart = finishedArtwork;
    if (icon != nullptr) {
        icon->SetText(restart ? restartSprite : nextSprite);
    }
}

void ButtonNext::OnClick() {
    if (restart) {
        restartClick.Announce();
    } else {
        nextClick.Announce();
    }
}

}  // namespace vistaloom
