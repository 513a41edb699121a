// A popup about the banner that only closes, on a background tap. Nothing in the game's flow
// opens it; it is registered so that its id has a template.
#pragma once

#include "popups/popup_base.hpp"

namespace vistaloom {

class HideBannerPopup : public Cloneable<HideBannerPopup, PopupBase> {
protected:
    void Awake() override { CloseOnBackgroundClick(); }
};

}  // namespace vistaloom
