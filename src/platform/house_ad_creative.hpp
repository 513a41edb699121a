// One promotion of the house-ads network: a theme of our own catalogue, shown by its card
// background, its name and a few of its pictures. Paths are resource paths; any may be missing
// (the advert draws without it).
#pragma once

#include <string>
#include <vector>

namespace vistaloom {

struct HouseAdCreative {
    std::string title;                  // the theme's name
    std::string cardBackground;         // wide card image; empty: the first picture stands in
    std::vector<std::string> pictures;  // a few of its pictures, square
    int themeId = -1;                   // the theme promoted (its sorted id); -1: none
};

}  // namespace vistaloom
