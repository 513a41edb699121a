// The kinds of popup the popup manager opens, each registered under its id by one template.
#pragma once

#include <cstdint>

namespace vistaloom {

enum class EPopupId : std::int32_t {
    TermsOfUse = 0,
    HintExplanation = 1,
    HideBanner = 2,
    Quit = 3,
    // Reserved: the review request is not a popup of the manager.
    RateUs = 4,
    // The player's own pictures: the difficulty of a new one, and whether to remove one.
    ChooseDifficulty = 5,
    RemovePicture = 6,
};

}  // namespace vistaloom
