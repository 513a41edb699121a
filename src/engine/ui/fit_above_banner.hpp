// Keeps a centred dialog whole and above the banner's strip (SafeArea::BottomInset). Put it on
// the plain full-screen panel holding the card, not on the card itself, whose own scale a grow-in
// animates. The card stays centred on the screen while it clears the strip, so it does not jump
// when the banner comes; otherwise the panel is lifted just enough, and on a screen too short
// for the card (a landscape window at high density) also scaled down about its centre until the
// card (`contentSize` canvas units, with what rides on its edges) fits, `margin` from each edge.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"
#include "engine/ui/style.hpp"

namespace vistaloom {

class FitAboveBanner : public Cloneable<FitAboveBanner> {
public:
    glm::vec2 contentSize{0.0f, 0.0f};
    float margin = Style::SPACE_M;

    struct Fit {
        float scale = 1.0f;  // at most 1
        float lift = 0.0f;   // canvas units up from the centre
    };
    // The fit of `content` centred in `room` whose bottom `inset` units are kept clear.
    static Fit FitFor(glm::vec2 content, glm::vec2 room, float inset, float margin);

protected:
    void Update() override;
};

}  // namespace vistaloom
