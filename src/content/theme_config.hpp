// The authored records of the catalogue: themes and their pictures.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/picture_template.hpp"

namespace vistaloom {

enum class EThemeUnlockType : int { None = 0, Completion = 1, Ads = 2 };
enum class EPictureUnlockType : int { None = 0, Ad = 1 };

struct PictureConfig {
    PictureConfig() = default;
    PictureConfig(PictureTemplate pictureTemplate, std::string pictureSprite)
        : template_(std::move(pictureTemplate)), sprite(std::move(pictureSprite)) {}

    PictureTemplate template_;  // `template` is a C++ keyword
    std::string sprite;         // whole-picture image, resource path
    std::string thumbnail;      // small gallery image, resource path; empty: use sprite
    EPictureUnlockType unlockType = EPictureUnlockType::None;
};

struct ThemeConfig {
    std::string themeName;
    std::vector<PictureConfig> pictures;
    std::vector<std::string> winAudio;  // audio clip resource paths
    int order = 0;
    EThemeUnlockType themeUnlockType = EThemeUnlockType::None;
    int unlockCount = 0;
    std::string background;  // resource path of the advert-unlock card image; may be empty

    // -1 when this theme sorts before the other, 1 otherwise (never 0).
    int CompareTo(const ThemeConfig& other) const { return order < other.order ? -1 : 1; }
};

}  // namespace vistaloom
