/*
 * Sorts the themes into two lists in a single pass, with and without a card image, and chooses
 * between the lists only at the end, because a single card image anywhere in the catalogue rules
 * out the second list.
 */
#include "app/house_ad_creatives.hpp"

#include <algorithm>

namespace vistaloom {
namespace {

HouseAdCreative Promotion(const ThemeConfig& theme) {
    HouseAdCreative creative;
    creative.title = theme.themeName;
    creative.cardBackground = theme.background;
    const std::size_t count =
        std::min(theme.pictures.size(), static_cast<std::size_t>(HouseAdCreatives::PICTURES));
    for (std::size_t i = 0; i < count; ++i) {
        const PictureConfig& picture = theme.pictures[i];
        // A picture without a thumbnail falls back to its sprite, so each entry still names an
        // image whenever the sprite is set.
        creative.pictures.push_back(picture.thumbnail.empty() ? picture.sprite : picture.thumbnail);
    }
    return creative;
}

}  // namespace

std::vector<HouseAdCreative> HouseAdCreatives::From(const std::vector<ThemeConfig>& sortedThemes) {
    std::vector<HouseAdCreative> withCards;
    std::vector<HouseAdCreative> withPictures;
    for (const ThemeConfig& theme : sortedThemes) {
        if (theme.pictures.empty()) {
            continue;
        }
        (theme.background.empty() ? withPictures : withCards).push_back(Promotion(theme));
    }
    return withCards.empty() ? withPictures : withCards;
}

}  // namespace vistaloom
