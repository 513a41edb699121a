#include "app/daily_card_builder.hpp"

#include "app/gallery_art.hpp"
#include "app/icon_glyph.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_builder.hpp"
#include "gallery/daily_card.hpp"
#include "gallery/gallery_column.hpp"

namespace vistaloom {
namespace {

constexpr float INSET = 24.0f;
constexpr float PICTURE_RADIUS = 34.0f;
constexpr float MARK_SIZE = 150.0f;
// The mark sits beside the date, clear of the streak below.
constexpr float MARK_RAISE = 34.0f;
// Where the texts start, right of the picture.
constexpr float TEXT_LEFT = DailyCardBuilder::HEIGHT + 16.0f;
constexpr float TEXT_RIGHT = MARK_SIZE + 2.0f * INSET + 8.0f;

constexpr const char* ICON_CALENDAR = "\xEE\xA4\xB5";  // calendar today
constexpr const char* ICON_FLAME = "\xEE\xBD\x95";     // local fire department
constexpr const char* ICON_DONE = "\xEE\xA1\xAC";      // check circle

const glm::vec4 DONE_INK{0.290f, 0.780f, 0.545f, 1.0f};

// A line of text right of the picture, `bottom` to `top` canvas units up the card, `right` units
// short of its right edge.
UiText& Line(Transform& card, const std::string& name, float size, glm::vec4 ink, bool bold,
             float bottom, float top, float left = TEXT_LEFT, float right = TEXT_RIGHT) {
    UiText& text = UiBuilder::CreateText(card, name, "", size, ink, ETextAlign::MiddleLeft, bold);
    text.wrap = false;
    text.minFontSize = Style::FONT_CAPTION;
    text.raycastTarget = false;
    RectTransform& rect = RectTransform::Of(text.GetGameObject());
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = {left, bottom};
    rect.sizeDelta = {-left - right, top - bottom};
    return text;
}

}  // namespace

DailyCard& DailyCardBuilder::BuildTemplate(Transform& templates,
                                           const std::shared_ptr<const AudioClip>& clickSound) {
    UiImage& face = UiBuilder::CreateCard(templates, "Daily Card");
    ColumnItem& item = face.GetGameObject().AddComponent<ColumnItem>();
    item.extraHeight = HEIGHT;
    Button& button = face.GetGameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    button.clickSound = clickSound;
    Transform& card = face.GetTransform();

    UiImage& picture =
        UiBuilder::CreateImage(card, "Picture", {1.0f, 1.0f, 1.0f, 1.0f}, PICTURE_RADIUS);
    picture.raycastTarget = false;
    const float side = HEIGHT - 2.0f * INSET;
    RectTransform::Of(picture.GetGameObject()).Place({0.0f, 0.5f}, {side, side}, {INSET, 0.0f});

    UiText& calendar = IconGlyph(card, "Calendar", ICON_CALENDAR, 50.0f, Style::TEXT_MUTED);
    RectTransform::Of(calendar.GetGameObject())
        .Place({0.0f, 0.0f}, {60.0f, 60.0f}, {TEXT_LEFT, 240.0f});
    UiText& caption = Line(card, "Caption", Style::FONT_BODY, Style::TEXT_MUTED, false, 240.0f,
                           300.0f, TEXT_LEFT + 72.0f);
    caption.SetText("Daily picture");
    UiText& date = Line(card, "Date", Style::FONT_TITLE, Style::PRIMARY, true, 116.0f, 240.0f);

    // The streak runs on under the mark: on a narrow column its longest text needs the room.
    UiText& flame = IconGlyph(card, "Flame", ICON_FLAME, 60.0f, Style::ACCENT);
    RectTransform::Of(flame.GetGameObject())
        .Place({0.0f, 0.0f}, {64.0f, 64.0f}, {TEXT_LEFT - 2.0f, 36.0f});
    UiText& streak = Line(card, "Streak", Style::FONT_BODY, Style::TEXT, true, 36.0f, 100.0f,
                          TEXT_LEFT + 72.0f, INSET);

    UiImage& play = UiBuilder::CreateImage(card, "Play", {1.0f, 1.0f, 1.0f, 1.0f});
    // Drawn when first shown and let go once on the GPU, as the gallery's own badge.
    play.sprite = Sprite(std::make_shared<Texture>(GalleryArt::BADGE_SIZE, GalleryArt::BADGE_SIZE,
                                                   &GalleryArt::AdBadge));
    play.raycastTarget = false;
    RectTransform::Of(play.GetGameObject())
        .Place({1.0f, 0.5f}, {MARK_SIZE, MARK_SIZE}, {-INSET, MARK_RAISE});
    UiText& done = IconGlyph(card, "Done", ICON_DONE, MARK_SIZE, DONE_INK);
    RectTransform::Of(done.GetGameObject())
        .Place({1.0f, 0.5f}, {MARK_SIZE, MARK_SIZE}, {-INSET, MARK_RAISE});

    DailyCard& daily = face.GetGameObject().AddComponent<DailyCard>();
    daily.picture = &picture;
    daily.dateText = &date;
    daily.streakText = &streak;
    daily.playMark = &play.GetGameObject();
    daily.doneMark = &done.GetGameObject();
    daily.button = &button;
    return daily;
}

}  // namespace vistaloom
