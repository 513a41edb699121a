// How finely the player's own picture is cut: the difficulty chosen when it is brought in. The
// stored numbers are saved data: never renumber them.
#pragma once

#include <optional>
#include <string>

namespace vistaloom {

enum class EPictureDifficulty : int { Easy = 0, Normal = 1, Hard = 2 };

struct PictureDifficulty {
    // Random points added to the box outline: about 40, 90 and 190 pieces, the span the
    // catalogue climbs from its first themes to its last.
    static int ExtraPoints(EPictureDifficulty difficulty);
    // "easy", "normal" or "hard".
    static std::string Name(EPictureDifficulty difficulty);
    // The difficulty a name or a stored number stands for; nothing for any other.
    static std::optional<EPictureDifficulty> FromName(const std::string& name);
    static std::optional<EPictureDifficulty> FromNumber(int number);

    PictureDifficulty() = delete;
};

}  // namespace vistaloom
