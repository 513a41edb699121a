// The parts every dialog of the game is made of, so popups, the settings screen and the review
// card look like one family: a white rounded card that grows in when shown, a round icon badge
// riding on its top edge, a bold title, a muted body text and full-width pill buttons. Rows are
// placed from the card's top edge down, in canvas units of the 1080 x 1920 reference screen.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/ui/ui_builder.hpp"

namespace vistaloom {

class AudioClip;
class AudioSource;

struct DialogKit {
    static constexpr float CARD_WIDTH = 920.0f;
    static constexpr float PADDING = Style::SPACE_XL;
    static constexpr float CONTENT_WIDTH = CARD_WIDTH - 2.0f * PADDING;
    static constexpr float BADGE_SIZE = 180.0f;
    static constexpr float BADGE_ICON_SIZE = 104.0f;
    // Where the title starts below the card's top edge (clear of the badge).
    static constexpr float TITLE_TOP = BADGE_SIZE * 0.5f + Style::SPACE_M;
    static constexpr float TITLE_HEIGHT = 96.0f;
    static constexpr float BODY_TOP = TITLE_TOP + TITLE_HEIGHT + Style::SPACE_S;
    static constexpr float BUTTON_GAP = Style::SPACE_M;

    // The play sound every button of a dialog gets (null source: silent).
    AudioSource* clickSource = nullptr;
    std::shared_ptr<const AudioClip> clickSound;

    // A card `height` tall centred in `parent` (a popup's full-screen root), showing itself with a
    // short grow-in. The root keeps the card, badge included, above the banner, shrunk to fit a
    // short screen, so every button of the card stays on screen and above the banner.
    static UiImage& Card(Transform& parent, const std::string& name, float height);
    // A round badge with an icon glyph, centred on the card's top edge.
    static void Badge(Transform& card, const std::string& glyph, glm::vec4 color);
    // The title line below the badge.
    static UiText& Title(Transform& card, const std::string& text);
    // Body text from `top` below the card's top edge, `height` tall, wrapped.
    static UiText& Body(Transform& card, const std::string& text, float top, float height);
    // A full-width pill button whose top is `top` below the card's top edge.
    Button& WideButton(Transform& card, const std::string& name, const std::string& label,
                       EButtonStyle style, float top) const;
    // Lets a button play the shared click.
    void AddClick(Button& button) const;
    // Places `rect` `size` large with its top `top` below the parent's top edge, centred.
    static void PlaceFromTop(RectTransform& rect, glm::vec2 size, float top);
};

}  // namespace vistaloom
