/*
 * Fills the daily card's existing widgets from the values passed to Show, and repoints its
 * references when the card is cloned.
 */
#include "gallery/daily_card.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace vistaloom {

std::string DailyCard::StreakText(int streak) {
    if (streak <= 0) {
        return "Start a new streak";
    }
    return std::to_string(streak) + " day streak";
}

void DailyCard::Show(const std::optional<Sprite>& look, const std::string& date, int streak,
                     bool won, bool playable) {
    // The part pointers are used unchecked, so the template must have set them all.
    picture->sprite = look;
    // White leaves the sprite's own colours unchanged.
    picture->SetColor(look ? glm::vec4(1.0f) : Style::TRACK);
    dateText->SetText(date);
    streakText->SetText(StreakText(streak));
    // A win overrides playable, so the two marks never show together; both are hidden when neither
    // applies.
    playMark->SetActive(playable && !won);
    doneMark->SetActive(won);
}

void DailyCard::OnCloned(const CloneMap& map) {
    picture = map.Remap(picture);
    dateText = map.Remap(dateText);
    streakText = map.Remap(streakText);
    playMark = map.Remap(playMark);
    doneMark = map.Remap(doneMark);
    button = map.Remap(button);
}

}  // namespace vistaloom
