/*
 * Builds the widget trees of the three adverts and hands them back as view structs of plain
 * pointers, through which the network later changes texts, sizes and visibility. Everything hangs
 * under a view's root, so the pointers are good only until that root is destroyed. No click
 * handler is attached and no time is kept here. Pictures come through the `images` callback, which
 * may return nothing; a coloured area then stands in. FitCard and FitBanner are called again as
 * the canvas changes, so lasting sizes belong there and not in the builders.
 */
#include "platform/house_ad_views.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/ui_builder.hpp"

namespace vistaloom {
namespace {

constexpr const char* ICON_FONT = "MaterialIcons-Regular.ttf";
constexpr const char* ICON_CLOSE = "\xEE\x97\x8D";  // close

// Behind a full-screen advert: the game is dimmed almost away.
constexpr glm::vec4 SCRIM{0.035f, 0.043f, 0.094f, 0.88f};
// Nearly opaque, unlike the interstitial's: hardly anything of the game shows behind the video.
constexpr glm::vec4 VIDEO_SCRIM{0.02f, 0.024f, 0.055f, 0.97f};
// Dark and half see-through, so the light text of tags, timer and countdown stays readable on top
// of a picture.
constexpr glm::vec4 TAG_FILL{0.051f, 0.059f, 0.122f, 0.55f};
constexpr glm::vec4 FRAME{1.0f, 1.0f, 1.0f, 1.0f};
// Card background images are 1024 x 384.
constexpr float CARD_IMAGE_ASPECT = 384.0f / 1024.0f;
// The card's largest size in canvas units; FitCard makes it smaller when the canvas has less room.
constexpr float CARD_WIDTH = 940.0f;
constexpr float CARD_HEIGHT = 1500.0f;
constexpr float CARD_MARGIN = 70.0f;
constexpr float THUMB = 250.0f;
// The rewarded video's screen: the card less its lower 520 units and the margins.
constexpr float VIDEO_SCREEN_ASPECT =
    (CARD_WIDTH - 2.0f * Style::SPACE_M) / (CARD_HEIGHT - 520.0f - Style::SPACE_M);

const std::string& FirstPicture(const HouseAdCreative& creative) {
    // A static string, so that a reference can be returned when there are no pictures. Picture
    // takes the empty path as nothing to load.
    static const std::string none;
    return creative.pictures.empty() ? none : creative.pictures.front();
}

// The middle of `sprite` cut to `aspect` (width / height), so it fills without stretching.
Sprite Cropped(const Sprite& sprite, float aspect) {
    // The rectangle is x, y, width, height, and its height must not be zero. A 1024 x 384 image
    // cut to aspect 1 keeps its height, takes a width of 384 and starts 320 further right; an
    // image too tall loses equal parts above and below instead.
    const glm::vec4 rect = sprite.Rect();
    glm::vec2 size(rect.z, rect.w);
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    const glm::vec2 origin = glm::vec2(rect.x, rect.y) + (glm::vec2(rect.z, rect.w) - size) * 0.5f;
    return Sprite(sprite.GetTexture(), {origin.x, origin.y, size.x, size.y});
}

// An image of `path` filling a rectangle of `aspect`, or a soft coloured stand-in when it cannot
// be shown.
UiImage& Picture(Transform& parent, const std::string& name, const std::string& path,
                 const HouseAdImages& images, float radius, float aspect = 1.0f) {
    UiImage& image = UiBuilder::CreateImage(parent, name, Style::PRIMARY_SOFT, radius);
    // Lets taps through to what lies beneath, which the banner needs, as its whole strip is the
    // button.
    image.raycastTarget = false;
    if (!path.empty()) {
        // The soft fill set above is replaced only when a sprite really arrives, so an empty path
        // and a failed load look the same.
        if (std::optional<Sprite> sprite = images(path)) {
            image.sprite = Cropped(*sprite, aspect);
            image.SetColor(FRAME);
        }
    }
    return image;
}

// The wide card image, or the first picture when the theme has none.
UiImage& CardArt(Transform& parent, const HouseAdCreative& creative, const HouseAdImages& images,
                 float radius, float aspect) {
    const std::string& path =
        creative.cardBackground.empty() ? FirstPicture(creative) : creative.cardBackground;
    return Picture(parent, "Card Art", path, images, radius, aspect);
}

// The small "Ad" mark every advert carries.
UiText& AdTag(Transform& parent, glm::vec2 anchor, glm::vec2 offset, float scale = 1.0f) {
    UiImage& pill = UiBuilder::CreateImage(parent, "Ad Tag", TAG_FILL, Style::RADIUS_PILL);
    pill.raycastTarget = false;
    // `scale` multiplies the pill and its font size together, so the label keeps its fit; the
    // default is a pill of 96 x 54.
    RectTransform::Of(pill.GetGameObject()).Place(anchor, glm::vec2(96.0f, 54.0f) * scale, offset);
    UiText& text =
        UiBuilder::CreateText(pill.GetTransform(), "Label", "Ad", Style::FONT_CAPTION * scale,
                              Style::TEXT_ON_COLOR, ETextAlign::MiddleCenter, true);
    text.wrap = false;
    return text;
}

// A round icon button: a translucent or white disc with one glyph.
Button& IconButton(Transform& parent, const std::string& name, const char* glyph, glm::vec4 fill,
                   glm::vec4 ink, float diameter) {
    Button& button = UiBuilder::CreateButton(parent, name, "", EButtonStyle::Round, diameter);
    RectTransform::Of(button.GetGameObject()).sizeDelta = {diameter, diameter};
    // The cast is unchecked: it relies on CreateButton giving a round button a UiImage as its
    // target graphic.
    static_cast<UiImage*>(button.targetGraphic)->SetColor(fill);
    // The button is created with an empty label and the glyph is its own text, at 55% of the
    // diameter: about 57 for a disc of 104.
    UiText& icon =
        UiBuilder::CreateText(button.GetTransform(), "Icon", glyph, diameter * 0.55f, ink);
    // The glyph has to be drawn with the icon font, so the text's default font is replaced.
    icon.font = FontLibrary::Get(ICON_FONT);
    icon.wrap = false;
    return button;
}

// A row of up to three framed pictures, `size` each, centred in `row`.
void PictureRow(RectTransform& row, const HouseAdCreative& creative, const HouseAdImages& images,
                float size) {
    // Without pictures the count is 0 and the loop draws nothing, which leaves the row empty.
    const int count = std::min<int>(3, static_cast<int>(creative.pictures.size()));
    const float gap = Style::SPACE_M;
    const float width = static_cast<float>(count) * size + static_cast<float>(count - 1) * gap;
    for (int i = 0; i < count; ++i) {
        UiImage& frame =
            UiBuilder::CreateImage(row.GetTransform(), "Frame", FRAME, Style::RADIUS_MEDIUM);
        frame.raycastTarget = false;
        frame.shadowSize = Style::SHADOW_SIZE;
        frame.shadowOffset = Style::SHADOW_OFFSET;
        frame.shadowColor = Style::SHADOW;
        // The centre of picture i, measured from the middle of the row. For three pictures of 250
        // the centres are at -(250 + gap), 0 and 250 + gap; a single picture lands at 0.
        const float x = -width * 0.5f + size * 0.5f + static_cast<float>(i) * (size + gap);
        // The middle picture stands a little higher, like cards fanned on a table.
        const float y = i == 1 && count == 3 ? 18.0f : 0.0f;
        RectTransform::Of(frame.GetGameObject()).Place({0.5f, 0.5f}, {size, size}, {x, y});
        UiImage& picture =
            Picture(frame.GetTransform(), "Picture", creative.pictures[static_cast<std::size_t>(i)],
                    images, Style::RADIUS_MEDIUM - 8.0f);
        // Leaves 10 units of the white frame visible on every side; the picture's corner radius is
        // smaller than the frame's to go with that border.
        RectTransform::Of(picture.GetGameObject()).Stretch({10.0f, 10.0f}, {10.0f, 10.0f});
    }
}

}  // namespace

void HouseAdViews::FitCard(RectTransform& card, float canvasWidth, float canvasHeight) {
    // The margin is kept on both sides: a canvas of 1920 x 1080 gives a card of 940 x 940, one of
    // 1080 x 1920 the full 940 x 1500. The lower limit of 200 keeps the size positive on a tiny
    // canvas.
    const float width = std::min(CARD_WIDTH, canvasWidth - 2.0f * CARD_MARGIN);
    const float height = std::min(CARD_HEIGHT, canvasHeight - 2.0f * CARD_MARGIN);
    card.sizeDelta = {std::max(width, 200.0f), std::max(height, 200.0f)};
}

InterstitialView HouseAdViews::BuildInterstitial(Transform& canvas, const HouseAdCreative& creative,
                                                 const HouseAdImages& images) {
    InterstitialView view;
    UiImage& scrim = UiBuilder::CreateBlocker(canvas, "House Interstitial", SCRIM);
    view.root = &scrim.GetGameObject();

    UiImage& cardImage = UiBuilder::CreateCard(scrim.GetTransform(), "Card");
    view.card = &RectTransform::Of(cardImage.GetGameObject());
    // A starting size only; the network calls FitCard as soon as the view is built, and in its
    // updates after that.
    view.card->Place({0.5f, 0.5f}, {CARD_WIDTH, CARD_HEIGHT});
    Transform& card = cardImage.GetTransform();

    // Upper part: the theme's card art; lower part: name, pictures and the call to action.
    const float inset = Style::SPACE_M;
    // Cut to the same 1024 : 384 shape from which the height below is worked out, so the art is
    // not distorted at full card width.
    UiImage& art = CardArt(card, creative, images, Style::RADIUS_LARGE - inset * 0.5f,
                           1.0f / CARD_IMAGE_ASPECT);
    RectTransform& artRect = RectTransform::Of(art.GetGameObject());
    // Tied to the card's top edge and stretched across it. The negative width in sizeDelta takes
    // one inset off each side, while the height is a plain value because both anchors share the
    // same y.
    artRect.anchorMin = {0.0f, 1.0f};
    artRect.anchorMax = {1.0f, 1.0f};
    artRect.pivot = {0.5f, 1.0f};
    artRect.sizeDelta = {-2.0f * inset, (CARD_WIDTH - 2.0f * inset) * CARD_IMAGE_ASPECT};
    artRect.anchoredPosition = {0.0f, -inset};
    AdTag(art.GetTransform(), {0.0f, 1.0f}, {Style::SPACE_M, -Style::SPACE_M});

    UiText& kicker = UiBuilder::CreateText(card, "Kicker", "NEW THEME", Style::FONT_CAPTION,
                                           Style::ACCENT, ETextAlign::MiddleCenter, true);
    // This text and those below it stand at fractions of the card's height, counted from its foot.
    // When FitCard lowers the card they move closer together instead of leaving it.
    RectTransform::Of(kicker.GetGameObject()).Place({0.5f, 0.66f}, {820.0f, 60.0f});
    UiText& title = UiBuilder::CreateText(card, "Title", creative.title, Style::FONT_TITLE * 0.9f,
                                          Style::TEXT, ETextAlign::MiddleCenter, true);
    // Lets a long theme name shrink, but not below heading size.
    title.minFontSize = Style::FONT_HEADING;
    RectTransform::Of(title.GetGameObject()).Place({0.5f, 0.6f}, {860.0f, 120.0f});
    UiText& tagline =
        UiBuilder::CreateText(card, "Tagline", "Turn the pieces until every picture comes together",
                              Style::FONT_BODY, Style::TEXT_MUTED);
    RectTransform::Of(tagline.GetGameObject()).Place({0.5f, 0.52f}, {760.0f, 120.0f});

    RectTransform& row = UiBuilder::CreatePanel(card, "Pictures");
    // As tall as one picture; PictureRow centres its frames in it, whatever their number.
    row.Place({0.5f, 0.335f}, {860.0f, THUMB});
    PictureRow(row, creative, images, THUMB);

    // One constant serves as both the object's name and the label, so changing the wording also
    // renames the object.
    view.action = &UiBuilder::CreateButton(card, InterstitialView::ACTION, InterstitialView::ACTION,
                                           EButtonStyle::Accent, 620.0f);
    // Held at a fixed distance from the card's foot, unlike the texts above, which move with its
    // height.
    RectTransform::Of(view.action->GetGameObject())
        .Place({0.5f, 0.0f}, {620.0f, Style::BUTTON_HEIGHT}, {0.0f, 110.0f});

    view.close = &IconButton(card, "Close", ICON_CLOSE, Style::SURFACE, Style::TEXT, 104.0f);
    RectTransform::Of(view.close->GetGameObject())
        .Place({1.0f, 1.0f}, {104.0f, 104.0f}, {-Style::SPACE_L, -Style::SPACE_L});
    // Hidden until UpdateInterstitial finds the close delay over. The network also reads this
    // state to decide whether the back key may close the advert.
    view.close->GetGameObject().SetActive(false);

    UiImage& timerDisc = UiBuilder::CreateImage(card, "Close Timer", TAG_FILL, Style::RADIUS_PILL);
    timerDisc.raycastTarget = false;
    // Shares the close button's corner, since the two are never up together. The extra 10 units
    // are half the difference in size, (104 - 84) / 2, which puts both on the same centre.
    RectTransform::Of(timerDisc.GetGameObject())
        .Place({1.0f, 1.0f}, {84.0f, 84.0f}, {-Style::SPACE_L - 10.0f, -Style::SPACE_L - 10.0f});
    // Starts empty and is filled by the network. It must stay a direct child of the disc, because
    // the network hides the disc through this text's parent.
    view.closeTimer =
        &UiBuilder::CreateText(timerDisc.GetTransform(), "Seconds", "", Style::FONT_BODY,
                               Style::TEXT_ON_COLOR, ETextAlign::MiddleCenter, true);
    return view;
}

RewardedVideoView HouseAdViews::BuildRewardedVideo(Transform& canvas,
                                                   const HouseAdCreative& creative,
                                                   const HouseAdImages& images) {
    RewardedVideoView view;
    UiImage& scrim = UiBuilder::CreateBlocker(canvas, "House Rewarded Video", VIDEO_SCRIM);
    view.root = &scrim.GetGameObject();

    UiImage& cardImage = UiBuilder::CreateCard(scrim.GetTransform(), "Card");
    cardImage.SetColor({0.11f, 0.12f, 0.2f, 1.0f});
    view.card = &RectTransform::Of(cardImage.GetGameObject());
    view.card->Place({0.5f, 0.5f}, {CARD_WIDTH, CARD_HEIGHT});
    Transform& card = cardImage.GetTransform();

    // The "video": the card art as the scene, one picture after another zooming slowly in front.
    RectTransform& screen = UiBuilder::CreatePanel(card, "Screen");
    // Leaves 520 units free at the card's foot for the texts and the button. VIDEO_SCREEN_ASPECT
    // is worked out from the same margins, so the two must change together.
    screen.Stretch({Style::SPACE_M, 520.0f}, {Style::SPACE_M, Style::SPACE_M});
    UiImage& art = CardArt(screen.GetTransform(), creative, images, Style::RADIUS_LARGE - 12.0f,
                           VIDEO_SCREEN_ASPECT);
    // Handed out so that the network can scale the art slowly while the video plays.
    view.art = &RectTransform::Of(art.GetGameObject());
    UiImage& frame =
        UiBuilder::CreateImage(screen.GetTransform(), "Frame", FRAME, Style::RADIUS_MEDIUM);
    frame.raycastTarget = false;
    frame.shadowSize = Style::SHADOW_SIZE;
    frame.shadowColor = Style::SHADOW;
    // The network scales this frame, and the picture inside grows with it, so the white border
    // keeps its proportion.
    view.frame = &RectTransform::Of(frame.GetGameObject());
    view.frame->Place({0.5f, 0.5f}, {520.0f, 520.0f});
    // Shows the first picture to begin with; the network puts the later ones into the same widget.
    view.picture = &Picture(frame.GetTransform(), "Picture", FirstPicture(creative), images,
                            Style::RADIUS_MEDIUM - 10.0f);
    RectTransform::Of(view.picture->GetGameObject()).Stretch({14.0f, 14.0f}, {14.0f, 14.0f});
    // Moved right by 110 units to clear the close button in the same corner, which is 88 wide:
    // that leaves 22 between them.
    AdTag(screen.GetTransform(), {0.0f, 1.0f}, {Style::SPACE_M + 110.0f, -Style::SPACE_M});

    // Active from the start, unlike the interstitial's, since a video may be left at any time at
    // the price of its reward.
    view.close = &IconButton(screen.GetTransform(), "Close", ICON_CLOSE, TAG_FILL,
                             Style::TEXT_ON_COLOR, 88.0f);
    RectTransform::Of(view.close->GetGameObject())
        .Place({0.0f, 1.0f}, {88.0f, 88.0f}, {Style::SPACE_M, -Style::SPACE_M + 8.0f});

    UiImage& pill =
        UiBuilder::CreateImage(screen.GetTransform(), "Countdown", TAG_FILL, Style::RADIUS_PILL);
    pill.raycastTarget = false;
    RectTransform::Of(pill.GetGameObject())
        .Place({1.0f, 1.0f}, {330.0f, 76.0f}, {-Style::SPACE_M, -Style::SPACE_M});
    view.countdown = &UiBuilder::CreateText(pill.GetTransform(), "Seconds", "", Style::FONT_CAPTION,
                                            Style::TEXT_ON_COLOR, ETextAlign::MiddleCenter, true);
    // Keeps "Reward in 5" on one line inside the pill.
    view.countdown->wrap = false;

    // Across the foot of the screen, whatever width the card takes.
    view.progress = &UiBuilder::CreateSlider(screen.GetTransform(), "Progress", 0.0f, false);
    RectTransform& progress = RectTransform::Of(view.progress->GetGameObject());
    progress.anchorMin = {0.0f, 0.0f};
    progress.anchorMax = {1.0f, 0.0f};
    progress.pivot = {0.5f, 0.0f};
    // The width is the screen's less one large space at each end, so the bar follows when the card
    // narrows.
    progress.sizeDelta = {-2.0f * Style::SPACE_L, Style::SLIDER_HEIGHT * 0.5f};
    progress.anchoredPosition = {0.0f, Style::SPACE_L};

    view.kicker =
        &UiBuilder::CreateText(card, "Kicker", RewardedVideoView::PLAYING, Style::FONT_CAPTION,
                               Style::ACCENT, ETextAlign::MiddleCenter, true);
    // This text and the rest below the screen are placed at fixed heights from the card's foot,
    // all within the 520 units left free there. A lower card therefore shortens the screen and
    // leaves them where they are.
    RectTransform::Of(view.kicker->GetGameObject())
        .Place({0.5f, 0.0f}, {820.0f, 60.0f}, {0.0f, 440.0f});
    UiText& title = UiBuilder::CreateText(card, "Title", creative.title, Style::FONT_TITLE * 0.8f,
                                          Style::TEXT_ON_COLOR, ETextAlign::MiddleCenter, true);
    title.minFontSize = Style::FONT_HEADING;
    RectTransform::Of(title.GetGameObject()).Place({0.5f, 0.0f}, {860.0f, 110.0f}, {0.0f, 340.0f});
    view.message = &UiBuilder::CreateText(card, "Message", RewardedVideoView::WATCHING,
                                          Style::FONT_BODY, {0.78f, 0.8f, 0.88f, 1.0f});
    RectTransform::Of(view.message->GetGameObject())
        .Place({0.5f, 0.0f}, {820.0f, 80.0f}, {0.0f, 250.0f});

    RectTransform& earned = UiBuilder::CreatePanel(card, "Earned");
    earned.Place({0.5f, 0.0f}, {860.0f, 200.0f}, {0.0f, 60.0f});
    // The button sits in a panel of its own, so one switch on the panel reveals it. The network
    // does that when the countdown ends.
    view.earned = &earned.GetGameObject();
    view.finish = &UiBuilder::CreateButton(earned.GetTransform(), "Continue", "Continue",
                                           EButtonStyle::Accent, 620.0f);
    // Hidden at first: a visible finishing button would suggest a reward that has not been earned
    // yet.
    view.earned->SetActive(false);
    return view;
}

// Everything follows from the height, because the network works it out again from dpi and canvas
// scale. At 75 units the content is at most 562.5 wide, the title 22.5 and the caption 15; on a
// canvas of 400 the content takes 400.
void HouseAdViews::FitBanner(const BannerView& banner, float height, float canvasWidth) {
    // Zero width here means the full canvas width, as the strip's anchors already span it.
    banner.strip->sizeDelta = {0.0f, height};
    // The advert itself keeps a banner's shape in the middle of a wide strip.
    banner.content->sizeDelta = {std::min(canvasWidth, height * 7.5f), height};
    banner.title->fontSize = height * 0.3f;
    banner.caption->fontSize = height * 0.2f;
    banner.action->fontSize = height * 0.22f;
    banner.tag->fontSize = height * 0.15f;
}

BannerView HouseAdViews::BuildBanner(Transform& canvas, const HouseAdCreative& creative,
                                     const HouseAdImages& images) {
    BannerView view;
    RectTransform& root = UiBuilder::CreatePanel(canvas, "House Banner");
    // The network shows and hides the banner by switching this object, and destroys it when a new
    // banner is loaded.
    view.root = &root.GetGameObject();

    UiImage& strip = UiBuilder::CreateImage(root.GetTransform(), "Strip", Style::SURFACE);
    strip.shadowSize = Style::SHADOW_SIZE * 0.6f;
    strip.shadowColor = Style::SHADOW;
    view.strip = &RectTransform::Of(strip.GetGameObject());
    // Spans the canvas's lower edge and grows upwards from it; the height comes from FitBanner.
    view.strip->anchorMin = {0.0f, 0.0f};
    view.strip->anchorMax = {1.0f, 0.0f};
    view.strip->pivot = {0.5f, 0.0f};
    // The whole strip is one button. "Play" is only a drawn pill that lets taps through, so a tap
    // on it counts like one anywhere else on the strip.
    view.body = &strip.GetGameObject().AddComponent<Button>();
    view.body->targetGraphic = &strip;

    RectTransform& content = UiBuilder::CreatePanel(strip.GetTransform(), "Content");
    // Centred in the strip with no size of its own, so FitBanner has to run before the banner is
    // seen.
    content.anchorMin = content.anchorMax = content.pivot = {0.5f, 0.5f};
    view.content = &content;

    UiImage& thumb = Picture(content.GetTransform(), "Picture", FirstPicture(creative), images,
                             Style::RADIUS_SMALL);
    RectTransform& thumbRect = RectTransform::Of(thumb.GetGameObject());
    // Anchors are fractions of the content, and a zero sizeDelta makes each rectangle exactly its
    // anchor box, so the parts resize with the content. Across it the picture ends at 0.13, the
    // texts run from 0.16 to 0.72 and "Play" from 0.75 to 0.98, with gaps of 0.03 between them.
    thumbRect.anchorMin = {0.0f, 0.1f};
    thumbRect.anchorMax = {0.13f, 0.9f};
    thumbRect.sizeDelta = {0.0f, 0.0f};

    // The font sizes given to the banner's texts are only starting values; FitBanner replaces all
    // four.
    view.title = &UiBuilder::CreateText(content.GetTransform(), "Title", creative.title, 30.0f,
                                        Style::TEXT, ETextAlign::MiddleLeft, true);
    // A long theme name stays on one line, as a second would run into the caption below.
    view.title->wrap = false;
    RectTransform& titleRect = RectTransform::Of(view.title->GetGameObject());
    titleRect.anchorMin = {0.16f, 0.45f};
    titleRect.anchorMax = {0.72f, 0.95f};
    titleRect.sizeDelta = {0.0f, 0.0f};
    view.caption =
        &UiBuilder::CreateText(content.GetTransform(), "Caption", "New pictures to piece together",
                               20.0f, Style::TEXT_MUTED, ETextAlign::MiddleLeft);
    view.caption->wrap = false;
    RectTransform& captionRect = RectTransform::Of(view.caption->GetGameObject());
    captionRect.anchorMin = {0.16f, 0.08f};
    captionRect.anchorMax = {0.72f, 0.48f};
    captionRect.sizeDelta = {0.0f, 0.0f};

    UiImage& action =
        UiBuilder::CreateImage(content.GetTransform(), "Play", Style::ACCENT, Style::RADIUS_PILL);
    action.raycastTarget = false;
    RectTransform& actionRect = RectTransform::Of(action.GetGameObject());
    actionRect.anchorMin = {0.75f, 0.2f};
    actionRect.anchorMax = {0.98f, 0.8f};
    actionRect.sizeDelta = {0.0f, 0.0f};
    view.action = &UiBuilder::CreateText(action.GetTransform(), "Label", "Play", 22.0f,
                                         Style::TEXT_ON_COLOR, ETextAlign::MiddleCenter, true);
    view.action->wrap = false;

    // The "Ad" mark on the picture's upper left corner.
    UiImage& tagPill =
        UiBuilder::CreateImage(content.GetTransform(), "Ad Tag", TAG_FILL, Style::RADIUS_SMALL);
    tagPill.raycastTarget = false;
    RectTransform& tagRect = RectTransform::Of(tagPill.GetGameObject());
    // Its top edge at 0.9 is the picture's too. The pill is laid out by anchors and not by AdTag,
    // whose fixed size in units would not follow the banner's height.
    tagRect.anchorMin = {0.0f, 0.62f};
    tagRect.anchorMax = {0.055f, 0.9f};
    tagRect.sizeDelta = {0.0f, 0.0f};
    view.tag = &UiBuilder::CreateText(tagPill.GetTransform(), "Label", "Ad", 16.0f,
                                      Style::TEXT_ON_COLOR, ETextAlign::MiddleCenter, true);
    view.tag->wrap = false;
    return view;
}

}  // namespace vistaloom
