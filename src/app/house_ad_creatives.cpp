/*
 * Picks which themes the house adverts promote and opens the gallery at one of them. A promotion's
 * id is the theme's index in the sorted list, so From and OpenInGallery rely on the same ordering.
 */
#include "app/house_ad_creatives.hpp"

#include <algorithm>

#include "game/game.hpp"

namespace vistaloom {
namespace {

HouseAdCreative Promotion(const ThemeConfig& theme, int themeId) {
    HouseAdCreative creative;
    creative.themeId = themeId;
    creative.title = theme.themeName;
    creative.cardBackground = theme.background;
    const std::size_t count =
        std::min(theme.pictures.size(), static_cast<std::size_t>(HouseAdCreatives::PICTURES));
    for (std::size_t i = 0; i < count; ++i) {
        const PictureConfig& picture = theme.pictures[i];
        // A picture without a thumbnail is shown by its full sprite instead.
        creative.pictures.push_back(picture.thumbnail.empty() ? picture.sprite : picture.thumbnail);
    }
    return creative;
}

}  // namespace

std::vector<HouseAdCreative> HouseAdCreatives::From(const std::vector<ThemeConfig>& sortedThemes) {
    std::vector<HouseAdCreative> withCards;
    std::vector<HouseAdCreative> withPictures;
    // Skipped themes still use up an index: if theme 0 has no pictures, the first promotion
    // carries id 1.
    for (std::size_t id = 0; id < sortedThemes.size(); ++id) {
        const ThemeConfig& theme = sortedThemes[id];
        if (theme.pictures.empty()) {
            continue;
        }
        (theme.background.empty() ? withPictures : withCards)
            .push_back(Promotion(theme, static_cast<int>(id)));
    }
    return withCards.empty() ? withPictures : withCards;
}

void HouseAdCreatives::OpenInGallery(int themeId) {
    // Without a running game the press does nothing.
    if (Game* game = Game::instance) {
        game->ShowThemeInGallery(themeId);
    }
}

}  // namespace vistaloom
