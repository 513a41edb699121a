// The promotions the desktop's house adverts show, taken from the catalogue: every theme with a
// card image, each with its name and first few pictures (every theme with pictures when none has
// a card image).
#pragma once

#include <vector>

#include "content/theme_config.hpp"
#include "platform/house_ad_creative.hpp"

namespace vistaloom {

class HouseAdCreatives {
public:
    // Pictures each promotion shows at most.
    static constexpr int PICTURES = 3;

    // One promotion per chosen theme, in catalogue order.
    static std::vector<HouseAdCreative> From(const std::vector<ThemeConfig>& sortedThemes);
    // What a banner's "Play" does: the gallery, at the promoted theme.
    static void OpenInGallery(int themeId);
};

}  // namespace vistaloom
