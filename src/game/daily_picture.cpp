/*
 * Lists the catalogue's candidate pictures in order and takes the one at the mixed day number
 * modulo the list's length.
 */
#include "game/daily_picture.hpp"

#include <algorithm>

namespace vistaloom {

std::optional<DailyPicture> DailyPicture::For(CalendarDay day,
                                              const std::vector<ThemeConfig>& sortedThemes,
                                              int lessonCount) {
    std::vector<DailyPicture> candidates;
    for (std::size_t theme = 0; theme < sortedThemes.size(); ++theme) {
        const int count = static_cast<int>(sortedThemes[theme].pictures.size());
        // Only theme 0 skips lessons: with lessonCount 3 and five pictures it adds 3 and 4. A
        // negative count is treated as 0.
        for (int picture = theme == 0 ? std::max(lessonCount, 0) : 0; picture < count; ++picture) {
            candidates.push_back({static_cast<int>(theme), picture});
        }
    }
    if (candidates.empty()) {
        return std::nullopt;
    }
    return candidates[Mix(day.DaysSinceEpoch()) % candidates.size()];
}

std::uint64_t DailyPicture::Mix(std::int64_t dayNumber) {
    // Unsigned arithmetic wraps by definition, so overflow is harmless and negative day numbers
    // work too.
    std::uint64_t z = static_cast<std::uint64_t>(dayNumber) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace vistaloom
