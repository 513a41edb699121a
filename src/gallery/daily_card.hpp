// The card at the top of the gallery for the daily picture: the picture (a teaser until today's
// is won, then its artwork), the day's date, the streak and a play or done mark. The gallery
// fills it in at every showing, so a new day or a win shows without a rebuild; a tap on it
// starts the daily picture.
#pragma once

#include <optional>
#include <string>

#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class Button;
class GameObject;
class UiImage;
class UiText;

class DailyCard : public Cloneable<DailyCard> {
public:
    // Parts of the card's own tree (set in the template).
    UiImage* picture = nullptr;
    UiText* dateText = nullptr;
    UiText* streakText = nullptr;
    // Shown while today's picture waits to be played, and once it is won.
    GameObject* playMark = nullptr;
    GameObject* doneMark = nullptr;
    // Takes the taps; the gallery adds its click handler.
    vistaloom::Button* button = nullptr;

    // "3 day streak", or the invitation to start one when the streak is 0.
    static std::string StreakText(int streak);

    // Shows the day: `look` on the picture (none: a plain grey tile), the date, the streak,
    // whether today's picture is won, and whether it can be played yet (the play mark).
    void Show(const std::optional<Sprite>& look, const std::string& date, int streak, bool won,
              bool playable);

protected:
    void OnCloned(const CloneMap& map) override;
};

}  // namespace vistaloom
