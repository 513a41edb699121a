/*
 * Feeds small hand-made theme lists to HouseAdCreatives::From and checks which themes are promoted
 * and with which pictures. Themes with a card image are taken when there are some, otherwise those
 * without one; a theme without pictures is left out either way. A creative carries at most three
 * pictures.
 */
#include "app/house_ad_creatives.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vistaloom {
namespace {

// Builds a theme whose file names follow from its name: for "Flowers", picture 0 has only
// "Flowers/0.png", while picture 1 also has the thumbnail "Flowers/1_thumb.png".
ThemeConfig Theme(const std::string& name, const std::string& card, int pictures) {
    ThemeConfig theme;
    theme.themeName = name;
    theme.background = card;
    for (int i = 0; i < pictures; ++i) {
        PictureConfig picture;
        picture.sprite = name + "/" + std::to_string(i) + ".png";
        // Every other picture has a thumbnail, which is preferred.
        if (i % 2 == 1) {
            picture.thumbnail = name + "/" + std::to_string(i) + "_thumb.png";
        }
        theme.pictures.push_back(picture);
    }
    return theme;
}

TEST(HouseAdCreativesTest, ThemesWithACardImageArePromotedWithTheirFirstPictures) {
    // Animals lacks a card and Empty lacks pictures, so both drop out; Toys has fewer than three
    // pictures and still counts.
    const std::vector<ThemeConfig> themes = {
        Theme("Animals", "", 5), Theme("Flowers", "Backgrounds/flowers.png", 5),
        Theme("Empty", "Backgrounds/empty.png", 0), Theme("Toys", "Backgrounds/toys.png", 2)};
    const std::vector<HouseAdCreative> creatives = HouseAdCreatives::From(themes);
    ASSERT_EQ(creatives.size(), 2u);
    EXPECT_EQ(creatives[0].title, "Flowers");
    EXPECT_EQ(creatives[0].cardBackground, "Backgrounds/flowers.png");
    EXPECT_EQ(creatives[0].pictures,
              (std::vector<std::string>{"Flowers/0.png", "Flowers/1_thumb.png", "Flowers/2.png"}));
    EXPECT_EQ(creatives[1].title, "Toys");
    EXPECT_EQ(creatives[1].pictures.size(), 2u);
    // Each names the theme it opens by its sorted id.
    EXPECT_EQ(creatives[0].themeId, 1);
    // Skipped themes keep their place in the numbering: Animals 0, Flowers 1, Empty 2, Toys 3. The
    // id is therefore not the creative's index.
    EXPECT_EQ(creatives[1].themeId, 3);
}

TEST(HouseAdCreativesTest, WithoutCardImagesEveryThemeWithPicturesIsPromoted) {
    const std::vector<ThemeConfig> themes = {Theme("Animals", "", 1), Theme("Empty", "", 0),
                                             Theme("Food", "", 4)};
    const std::vector<HouseAdCreative> creatives = HouseAdCreatives::From(themes);
    ASSERT_EQ(creatives.size(), 2u);
    EXPECT_EQ(creatives[0].title, "Animals");
    EXPECT_TRUE(creatives[0].cardBackground.empty());
    // Food has four pictures, of which three are kept.
    EXPECT_EQ(creatives[1].pictures.size(), 3u);
    EXPECT_TRUE(HouseAdCreatives::From({}).empty());
}

}  // namespace
}  // namespace vistaloom
