// Which picture is the day's: a function of the date alone, so every player sees the same one on
// the same date, online or not. The date's day number is mixed by a fixed integer hash (never
// the library's hash or the random generator, whose results may change between builds or
// versions) and picks one of the catalogue's pictures that are not lessons, counted through the
// themes in sorted order and each theme's pictures in order. Adding, removing or reordering
// pictures therefore reshuffles every day from then on; days already past keep no record.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/theme_config.hpp"
#include "progress/calendar_day.hpp"

namespace vistaloom {

struct DailyPicture {
    int themeId = 0;
    int pictureId = 0;

    // The picture of `day` among the pictures of `sortedThemes` after the first theme's first
    // `lessonCount`; none when there are no such pictures.
    static std::optional<DailyPicture> For(CalendarDay day,
                                           const std::vector<ThemeConfig>& sortedThemes,
                                           int lessonCount);
    // The fixed mix of a day number (the finaliser of the split-mix generator): neighbouring
    // days land far apart.
    static std::uint64_t Mix(std::int64_t dayNumber);

    bool operator==(const DailyPicture&) const = default;
};

}  // namespace vistaloom
