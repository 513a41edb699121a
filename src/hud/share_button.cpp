/*
 * A tap only notes the frame number and turns the button busy; Update calls share in a later
 * frame, then keeps the busy look in step with what isSharing reports.
 */
#include "hud/share_button.hpp"

#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_text.hpp"

namespace vistaloom {

void ShareButton::OnClick() {
    if (runtime.busy) {
        return;
    }
    runtime.askedInFrame = Time::FrameCount();
    SetBusy(true);
}

void ShareButton::Update() {
    if (runtime.askedInFrame >= 0 && Time::FrameCount() > runtime.askedInFrame) {
        // Cleared before the call, so one tap starts one share and underWay below depends on
        // isSharing alone.
        runtime.askedInFrame = -1;
        if (share) {
            share();
        }
    }
    const bool underWay = runtime.askedInFrame >= 0 || (isSharing && isSharing());
    if (underWay != runtime.busy) {
        SetBusy(underWay);
    }
}

void ShareButton::OnDisable() {
    runtime.askedInFrame = -1;
}

void ShareButton::SetBusy(bool busy) {
    runtime.busy = busy;
    if (button != nullptr) {
        button->interactable = !busy;
    }
    if (icon != nullptr) {
        icon->SetText(busy ? busyGlyph : readyGlyph);
    }
}

}  // namespace vistaloom
