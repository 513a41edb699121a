/*
 * Assembles a dialog from separate pieces that the caller stacks by hand. Card comes first, since
 * the badge, title, body and buttons are all parented to the card it returns. Nothing here tracks
 * a running height: each row gets its own distance from the card's top edge, so the caller must
 * pick a card height that holds them.
 */
#include "app/dialog_kit.hpp"

#include "app/hud_style.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/fit_above_banner.hpp"
#include "engine/ui/font_library.hpp"
#include "hud/play_anim_on_enable.hpp"

namespace vistaloom {

UiImage& DialogKit::Card(Transform& parent, const std::string& name, float height) {
    UiImage& card = UiBuilder::CreateCard(parent, name);
    // The badge rides on the top edge: the card sits half its overhang low, so the two are centred.
    const float overhang = BADGE_SIZE * 0.5f;
    // With a height of 700 and an overhang of 90, the card moves down 45: its bottom lies 395
    // below the centre and the badge's top 395 above it.
    RectTransform::Of(card.GetGameObject())
        .Place({0.5f, 0.5f}, {CARD_WIDTH, height}, {0.0f, -overhang * 0.5f});
    card.GetGameObject().AddComponent<CanvasGroup>();
    card.GetGameObject().AddComponent<PlayAnimOnEnable>();
    // This goes on the parent, not the card, so each card needs a parent of its own; a second one
    // would add another fitter there.
    parent.GetGameObject().AddComponent<FitAboveBanner>().contentSize = {CARD_WIDTH,
                                                                         height + overhang};
    return card;
}

void DialogKit::Badge(Transform& card, const std::string& glyph, glm::vec4 color) {
    UiImage& badge = UiBuilder::CreateImage(card, "Badge", color, Style::RADIUS_PILL);
    badge.borderWidth = 12.0f;
    badge.borderColor = Style::SURFACE;
    badge.shadowSize = Style::SHADOW_SIZE * 0.6f;
    badge.shadowOffset = Style::SHADOW_OFFSET * 0.5f;
    badge.shadowColor = Style::SHADOW;
    // The offset is half the badge, so 90 of its 180 units stand above the card's edge and 90 hang
    // below.
    RectTransform::Of(badge.GetGameObject())
        .Place({0.5f, 1.0f}, glm::vec2(BADGE_SIZE), {0.0f, BADGE_SIZE * 0.5f});
    UiText& icon = UiBuilder::CreateText(badge.GetTransform(), "Icon", glyph, BADGE_ICON_SIZE,
                                         Style::TEXT_ON_COLOR);
    icon.font = FontLibrary::Get(HudStyle::ICON_FONT);
    icon.wrap = false;
}

UiText& DialogKit::Title(Transform& card, const std::string& text) {
    UiText& title = UiBuilder::CreateText(card, "Title", text, Style::FONT_HEADING, Style::TEXT,
                                          ETextAlign::MiddleCenter, true);
    title.minFontSize = Style::FONT_BUTTON;
    PlaceFromTop(RectTransform::Of(title.GetGameObject()), {CONTENT_WIDTH, TITLE_HEIGHT},
                 TITLE_TOP);
    return title;
}

UiText& DialogKit::Body(Transform& card, const std::string& text, float top, float height) {
    UiText& body = UiBuilder::CreateText(card, "Body", text, Style::FONT_BODY, Style::TEXT_MUTED);
    body.lineSpacing = 1.15f;
    body.minFontSize = Style::FONT_CAPTION;
    PlaceFromTop(RectTransform::Of(body.GetGameObject()), {CONTENT_WIDTH, height}, top);
    return body;
}

Button& DialogKit::WideButton(Transform& card, const std::string& name, const std::string& label,
                              EButtonStyle style, float top) const {
    Button& button = UiBuilder::CreateButton(card, name, label, style, CONTENT_WIDTH);
    PlaceFromTop(RectTransform::Of(button.GetGameObject()), {CONTENT_WIDTH, Style::BUTTON_HEIGHT},
                 top);
    AddClick(button);
    return button;
}

// Copies the kit's current source and sound, so set both before building buttons; later changes
// don't reach buttons already made.
void DialogKit::AddClick(Button& button) const {
    button.clickSource = clickSource;
    button.clickSound = clickSound;
}

// Distances count downwards while y grows upwards, hence the minus sign.
void DialogKit::PlaceFromTop(RectTransform& rect, glm::vec2 size, float top) {
    rect.Place({0.5f, 1.0f}, size, {0.0f, -top});
}

}  // namespace vistaloom
