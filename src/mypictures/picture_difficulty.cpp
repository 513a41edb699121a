/*
 * Translates the difficulties to point counts, names and stored numbers, and back again. FromName
 * compares against Name, so the texts are written in one place only. A new difficulty has to be
 * added to both switches, to FromName's list and to FromNumber's range.
 */
#include "mypictures/picture_difficulty.hpp"

namespace vistaloom {

int PictureDifficulty::ExtraPoints(EPictureDifficulty difficulty) {
    switch (difficulty) {
        case EPictureDifficulty::Easy:
            return 16;
        case EPictureDifficulty::Normal:
            return 40;
        case EPictureDifficulty::Hard:
            return 90;
    }
    // Reached only by a number cast to the enum without a check; it counts as Normal.
    return 40;
}

std::string PictureDifficulty::Name(EPictureDifficulty difficulty) {
    switch (difficulty) {
        case EPictureDifficulty::Easy:
            return "easy";
        case EPictureDifficulty::Normal:
            return "normal";
        case EPictureDifficulty::Hard:
            return "hard";
    }
    return "normal";
}

std::optional<EPictureDifficulty> PictureDifficulty::FromName(const std::string& name) {
    for (EPictureDifficulty difficulty :
         {EPictureDifficulty::Easy, EPictureDifficulty::Normal, EPictureDifficulty::Hard}) {
        if (Name(difficulty) == name) {
            return difficulty;
        }
    }
    return std::nullopt;
}

std::optional<EPictureDifficulty> PictureDifficulty::FromNumber(int number) {
    // Relies on the values running without a gap from Easy to Hard: 2 gives Hard, while -1 and 3
    // give nothing.
    if (number < static_cast<int>(EPictureDifficulty::Easy) ||
        number > static_cast<int>(EPictureDifficulty::Hard)) {
        return std::nullopt;
    }
    return static_cast<EPictureDifficulty>(number);
}

}  // namespace vistaloom
