/*
 * Assembles the gallery screen as a tree of objects and leaves the filling of it to MenuUI. Build
 * makes a hidden screen, puts the scrolling list and the title bar on its safe area, then builds
 * the row and card templates under a holder that is switched off. MenuUI receives pointers to
 * those templates and to the services, and three callbacks that turn a path or a theme into a
 * picture or a colour. The callbacks share one PictureCache, so a card picture read for its ink is
 * the same one that is shown. The list is built before the parts that point into it.
 */
#include "app/gallery_builder.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/daily_card_builder.hpp"
#include "app/gallery_art.hpp"
#include "app/hud_style.hpp"
#include "app/icon_glyph.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/texture_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/safe_area.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "gallery/gallery_column.hpp"
#include "gallery/gallery_focus.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "gallery/pack_ad_unlocker.hpp"
#include "gallery/scroll_custom.hpp"
#include "gallery/theme_progress_unlocker.hpp"

namespace vistaloom {
namespace {

// Lengths in canvas units of the 1080 x 1920 reference screen.
constexpr float TITLE_BAR_HEIGHT = 230.0f;
// Used between the list's rows and between the two cards of a row alike; the row template's height
// is worked out from it.
constexpr float ROW_GAP = 40.0f;
constexpr float ICON_INSET = 14.0f;
constexpr float ICON_RADIUS = 34.0f;
constexpr float NUMBER_SIZE = 176.0f;
constexpr float BADGE_SIZE = 124.0f;
// Card pictures are 1024 x 384.
constexpr float CARD_PICTURE_RATIO = 384.0f / 1024.0f;
// Added to the advert card's height, kept free below its picture and given to the bar itself, so
// these three uses have to agree.
constexpr float CARD_BAR_HEIGHT = 200.0f;
constexpr float PROGRESS_HEIGHT = 190.0f;

constexpr const char* ICON_LOCK = "\xEE\xA2\x97";           // lock
constexpr const char* ICON_VIDEO = "\xEE\x80\xB9";          // play circle
constexpr const char* ICON_PHOTO_LIBRARY = "\xEE\x90\xB3";  // photo library

const glm::vec4 LOCK_INK{0.56f, 0.59f, 0.69f, 1.0f};

// The gallery's art is on the GPU only while it is in view, or in the renderer's small cache of
// art seen last. Pictures no larger than a card's icon are drawn at about their size or larger,
// so they need no mipmaps.
std::shared_ptr<Texture> GalleryTexture(std::shared_ptr<Texture> texture) {
    texture->releasedWhenUnseen = true;
    // The longer side decides: the 256 tile and rays and the 128 badge get no mipmaps, while a
    // 1024 x 384 card picture does.
    texture->mipmaps = std::max(texture->Width(), texture->Height()) > GalleryArt::TILE_SIZE;
    return texture;
}

// Resource pictures, each file decoded once; a missing one is logged and shows nothing.
class PictureCache {
public:
    // Looks a picture up by its path. A loaded one is kept and returned from then on. When loading
    // throws, an empty entry is kept instead, so a broken file is tried and logged once and not at
    // every request.
    std::optional<Sprite> Get(const std::string& path) {
        // A file still to come (the web page's later content) is looked for again next time.
        if (!Resources::Exists(path)) {
            return std::nullopt;
        }
        auto found = sprites.find(path);
        if (found == sprites.end()) {
            std::optional<Sprite> sprite;
            try {
                sprite.emplace(GalleryTexture(TextureLoader::Load(path)));
            } catch (const std::exception& error) {
                LogWarning("Gallery picture not shown: ", error.what());
            }
            found = sprites.emplace(path, sprite).first;
        }
        return found->second;
    }

    // The daily card's teaser of a picture, made once.
    std::optional<Sprite> TeaserOf(const std::string& path) {
        auto found = teasers.find(path);
        if (found == teasers.end()) {
            std::optional<Sprite> teaser;
            // Goes through Get, so the artwork's own sprite is loaded or reused and stays in the
            // sprites map as well. The mosaic is made from that texture's readable pixels.
            if (std::optional<Sprite> artwork = Get(path)) {
                teaser.emplace(GalleryTexture(std::make_shared<Texture>(
                    GalleryArt::Teaser(artwork->GetTexture()->ReadablePixels()))));
            }
            found = teasers.emplace(path, teaser).first;
        }
        return found->second;
    }

    // Worked out once per theme name, so two themes of one name would share a colour. A theme with
    // no background path takes Style::PRIMARY; with a loaded card picture its pixels decide.
    glm::vec4 InkOf(const ThemeConfig& theme) {
        auto found = inks.find(theme.themeName);
        if (found == inks.end()) {
            glm::vec4 ink = Style::PRIMARY;
            if (!theme.background.empty()) {
                if (std::optional<Sprite> card = Get(theme.background)) {
                    ink = GalleryArt::InkOf(card->GetTexture()->ReadablePixels());
                }
            }
            found = inks.emplace(theme.themeName, ink).first;
        }
        return found->second;
    }

private:
    // Keyed by path. An entry that holds no sprite means the load threw, which differs from having
    // no entry: without one, Get still tries the file.
    std::map<std::string, std::optional<Sprite>> sprites;
    std::map<std::string, std::optional<Sprite>> teasers;
    std::map<std::string, glm::vec4> inks;
};

// A picture drawn in code when first shown, let go once it is on the GPU.
Sprite SpriteOf(int size, Image (*draw)()) {
    // The function is handed over uncalled, so building the templates draws nothing yet. It is a
    // plain function pointer and cannot capture anything. The size has to be the side of the
    // square it draws, as TILE_SIZE is for LockedTile.
    return Sprite(GalleryTexture(std::make_shared<Texture>(size, size, draw)));
}

GameObject& Templates(Transform& screen) {
    // Switched off before Build adds a template to it, so the templates beneath are not active in
    // the scene, however their own switches stand.
    GameObject& holder = screen.GetGameObject().GetWorld().CreateGameObject("Templates", &screen);
    holder.SetActive(false);
    return holder;
}

GameObject& BuildRowTemplate(Transform& templates) {
    RectTransform& row = UiBuilder::CreateRow(templates, "Duo", 0.0f, 2, ROW_GAP);
    ColumnItem& item = row.GetGameObject().AddComponent<ColumnItem>();
    // Makes the two cards square. In a column 1000 wide each card is (1000 - 40) / 2 = 480 wide,
    // and the height comes to 0.5 * 1000 - 20 = 480. Another number of cards per row needs both
    // values changed.
    item.heightPerWidth = 0.5f;
    item.extraHeight = -ROW_GAP * 0.5f;
    return row.GetGameObject();
}

// A header on the theme's card picture, its name on the picture's light band.
GameObject& BuildHeaderTemplate(Transform& templates) {
    UiImage& banner = UiBuilder::CreateCard(templates, "Theme Header");
    banner.SetColor(Style::SURFACE);
    banner.raycastTarget = false;
    ColumnItem& item = banner.GetGameObject().AddComponent<ColumnItem>();
    item.heightPerWidth = CARD_PICTURE_RATIO;
    UiText& name =
        UiBuilder::CreateText(banner.GetTransform(), "Name", "", Style::FONT_HEADING * 1.1f,
                              Style::TEXT, ETextAlign::MiddleCenter, true);
    // A long name shrinks down to this size on its one line, since it may not wrap out of the
    // band.
    name.minFontSize = Style::FONT_BODY;
    name.wrap = false;
    name.shadowColor = {1.0f, 1.0f, 1.0f, 0.8f};
    name.raycastTarget = false;
    // The anchors are shares of the banner and sizeDelta adds nothing to them, so the name's box
    // scales with the card. On a banner of 1000 x 375 it runs from 50 to 950 across and from 240
    // to 367.5 up from the bottom edge.
    RectTransform::Of(name.GetGameObject()).anchorMin = {0.05f, 0.64f};
    RectTransform::Of(name.GetGameObject()).anchorMax = {0.95f, 0.98f};
    RectTransform::Of(name.GetGameObject()).sizeDelta = {0.0f, 0.0f};
    return banner.GetGameObject();
}

// Under its header: a padlock, what opens the theme, and the count so far in large figures.
ThemeProgressUnlocker& BuildProgressTemplate(Transform& templates) {
    UiImage& card =
        UiBuilder::CreateImage(templates, "Theme Progress", Style::SURFACE, Style::RADIUS_LARGE);
    card.borderWidth = 4.0f;
    card.borderColor = Style::TRACK;
    card.raycastTarget = false;
    RectTransform::Of(card.GetGameObject()).sizeDelta = {0.0f, PROGRESS_HEIGHT};
    UiText& lock = IconGlyph(card.GetTransform(), "Lock", ICON_LOCK, 96.0f, LOCK_INK);
    RectTransform::Of(lock.GetGameObject()).Place({0.0f, 0.5f}, {120.0f, 120.0f}, {90.0f, 0.0f});
    UiText& caption =
        UiBuilder::CreateText(card.GetTransform(), "Caption", "Finish pictures to open",
                              Style::FONT_BODY, Style::TEXT_MUTED, ETextAlign::MiddleLeft);
    caption.minFontSize = Style::FONT_CAPTION;
    caption.raycastTarget = false;
    // Leaves the left 190 to the padlock and the right 300 to the count.
    RectTransform::Of(caption.GetGameObject()).Stretch({190.0f, 0.0f}, {300.0f, 0.0f});
    UiText& progress =
        UiBuilder::CreateText(card.GetTransform(), "Progress", "0/0", Style::FONT_TITLE,
                              Style::PRIMARY, ETextAlign::MiddleRight, true);
    progress.wrap = false;
    progress.raycastTarget = false;
    RectTransform::Of(progress.GetGameObject()).Stretch({0.0f, 0.0f}, {Style::SPACE_L, 0.0f});
    // Narrowed after Stretch, which spans the whole card. The count keeps to the right 40 percent,
    // less SPACE_L at the edge, and being right aligned it grows towards the caption.
    RectTransform::Of(progress.GetGameObject()).anchorMin = {0.6f, 0.0f};
    ThemeProgressUnlocker& widget = card.GetGameObject().AddComponent<ThemeProgressUnlocker>();
    widget.progressText = &progress;
    return widget;
}

// The theme's card picture with its name, and below it the videos watched and the watch button.
PackAdUnlocker& BuildAdCardTemplate(Transform& templates, const GalleryOptions& options) {
    UiImage& card = UiBuilder::CreateCard(templates, "Advert Card");
    card.raycastTarget = false;
    ColumnItem& item = card.GetGameObject().AddComponent<ColumnItem>();
    // Room for the picture plus the bar. At a width of 1000 the card is 375 + 200 = 575 high; the
    // picture inside, after its insets, is 972 x 361, close to the 1024 x 384 shape of the file.
    item.heightPerWidth = CARD_PICTURE_RATIO;
    item.extraHeight = CARD_BAR_HEIGHT;
    UiImage& picture =
        UiBuilder::CreateImage(card.GetTransform(), "Background", Style::SURFACE, ICON_RADIUS);
    picture.raycastTarget = false;
    RectTransform::Of(picture.GetGameObject())
        .Stretch({ICON_INSET, CARD_BAR_HEIGHT}, {ICON_INSET, ICON_INSET});
    UiText& name =
        UiBuilder::CreateText(picture.GetTransform(), "Name", "", Style::FONT_HEADING * 1.1f,
                              Style::TEXT, ETextAlign::MiddleCenter, true);
    name.minFontSize = Style::FONT_BODY;
    name.wrap = false;
    name.shadowColor = {1.0f, 1.0f, 1.0f, 0.8f};
    name.raycastTarget = false;
    RectTransform::Of(name.GetGameObject()).anchorMin = {0.05f, 0.64f};
    RectTransform::Of(name.GetGameObject()).anchorMax = {0.95f, 0.98f};
    RectTransform::Of(name.GetGameObject()).sizeDelta = {0.0f, 0.0f};

    RectTransform& bar = UiBuilder::CreatePanel(card.GetTransform(), "Bar");
    // Pinned to the card's bottom edge: both anchors and the pivot are at height 0, so the bar
    // grows upwards by CARD_BAR_HEIGHT and ends where the picture starts.
    bar.anchorMin = {0.0f, 0.0f};
    bar.anchorMax = {1.0f, 0.0f};
    bar.pivot = {0.5f, 0.0f};
    bar.sizeDelta = {0.0f, CARD_BAR_HEIGHT};
    UiText& video = IconGlyph(bar.GetTransform(), "Video", ICON_VIDEO, 96.0f, Style::ACCENT);
    // Centred 96 in from the card's edge, so it ends before the count starts.
    RectTransform& videoRect = RectTransform::Of(video.GetGameObject());
    videoRect.Place({0.0f, 0.5f}, {120.0f, 120.0f}, {96.0f, 0.0f});
    // Measures the 96 to the middle of the glyph's box, which then runs from 36 to 156, while the
    // count begins at 170.
    videoRect.pivot = {0.5f, 0.5f};
    UiText& count = UiBuilder::CreateText(bar.GetTransform(), "Count", "0/0", Style::FONT_TITLE,
                                          Style::TEXT, ETextAlign::MiddleLeft, true);
    count.wrap = false;
    count.raycastTarget = false;
    RectTransform::Of(count.GetGameObject()).Stretch({170.0f, 0.0f}, {0.0f, 0.0f});
    // Ends the count's box at 55 percent of the bar, so that the right part is left to the watch
    // button.
    RectTransform::Of(count.GetGameObject()).anchorMax = {0.55f, 1.0f};
    Button& watch =
        UiBuilder::CreateButton(bar.GetTransform(), "Watch", "Watch", EButtonStyle::Accent, 380.0f);
    RectTransform& watchRect = RectTransform::Of(watch.GetGameObject());
    // 190 is half the button's width of 380. With the pivot in the middle, the button's right edge
    // lies SPACE_L inside the card. A new width has to be entered in both places.
    watchRect.Place({1.0f, 0.5f}, watchRect.sizeDelta, {-Style::SPACE_L - 190.0f, 0.0f});
    watchRect.pivot = {0.5f, 0.5f};
    watch.clickSource = options.clickSource;
    watch.clickSound = options.clickSound;

    PackAdUnlocker& unlocker = card.GetGameObject().AddComponent<PackAdUnlocker>();
    unlocker.packName = &name;
    unlocker.countText = &count;
    unlocker.background = &picture;
    unlocker.watchButton = &watch;
    return unlocker;
}

// A rounded card: the locked tile, the level number or the artwork, the badge in its corner and
// the rays behind the icon while a finish is celebrated.
LevelButton& BuildLevelButtonTemplate(Transform& templates, const GalleryOptions& options) {
    UiImage& face = UiBuilder::CreateCard(templates, "Level Button");
    Button& button = face.GetGameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    // Only the clip is set here; the click source is given to MenuUI in Build.
    button.clickSound = options.clickSound;
    Transform& root = face.GetTransform();

    // Created before the icon, so the icon is drawn over it. It starts both switched off and with
    // alpha 0, so switching the object on does not show it until its alpha is raised too.
    UiImage& rays = UiBuilder::CreateImage(root, "Rays", {1.0f, 1.0f, 1.0f, 0.0f});
    rays.sprite = SpriteOf(GalleryArt::RAYS_SIZE, &GalleryArt::Rays);
    rays.raycastTarget = false;
    // Negative insets let the rays reach 60 past the card on every side: behind a card of 480 they
    // are 600 across.
    RectTransform::Of(rays.GetGameObject()).Stretch({-60.0f, -60.0f}, {-60.0f, -60.0f});
    rays.GetGameObject().SetActive(false);

    UiImage& icon = UiBuilder::CreateImage(root, "Icon", {1.0f, 1.0f, 1.0f, 1.0f}, ICON_RADIUS);
    icon.sprite = SpriteOf(GalleryArt::TILE_SIZE, &GalleryArt::LockedTile);
    icon.raycastTarget = false;
    RectTransform::Of(icon.GetGameObject())
        .Stretch({ICON_INSET, ICON_INSET}, {ICON_INSET, ICON_INSET});

    UiText& number = UiBuilder::CreateText(root, "Level Number", "1", NUMBER_SIZE, Style::PRIMARY,
                                           ETextAlign::MiddleCenter, true);
    number.wrap = false;
    // A number with many digits shrinks down to this size and stays on one line.
    number.minFontSize = Style::FONT_HEADING;
    number.raycastTarget = false;

    // One sprite serves both the badge image and adUnlockSprite, so the disc needs a single
    // texture.
    const Sprite badgeSprite = SpriteOf(GalleryArt::BADGE_SIZE, &GalleryArt::AdBadge);
    UiImage& badge = UiBuilder::CreateImage(root, "Badge", {1.0f, 1.0f, 1.0f, 1.0f});
    badge.sprite = badgeSprite;
    badge.raycastTarget = false;
    // The centre lies 62 - 6 = 56 in from the top right corner on both axes, so the badge of 124
    // sticks out 6 past the card's edges. This depends on the pivot being set to the middle below.
    RectTransform::Of(badge.GetGameObject())
        .Place({1.0f, 1.0f}, {BADGE_SIZE, BADGE_SIZE},
               {-BADGE_SIZE * 0.5f + 6.0f, -BADGE_SIZE * 0.5f + 6.0f});
    RectTransform::Of(badge.GetGameObject()).pivot = {0.5f, 0.5f};

    LevelButton& level = face.GetGameObject().AddComponent<LevelButton>();
    level.icon = &icon;
    level.rays = &rays;
    level.button = &button;
    level.levelNumber = &number;
    level.prerequisiteIcon = &badge;
    level.adUnlockSprite = badgeSprite;
    return level;
}

// The scrolling list under the title bar, its content a column of the screen's best width.
ScrollRect& BuildList(Transform& screen, GalleryHandles& handles) {
    ScrollRect& scroll = UiBuilder::CreateScrollList(screen, "Gallery List", ROW_GAP);
    RectTransform::Of(scroll.GetGameObject()).Stretch({0.0f, 0.0f}, {0.0f, TITLE_BAR_HEIGHT});
    // Holds only while CreateScrollList puts a VerticalLayoutGroup on the content object.
    VerticalLayoutGroup& list =
        *scroll.content->GetGameObject().GetComponent<VerticalLayoutGroup>();
    list.paddingTop = Style::SPACE_S;
    list.paddingBottom = 0.0f;
    GalleryColumn& column = scroll.GetGameObject().AddComponent<GalleryColumn>();
    column.content = scroll.content;
    column.list = &list;

    ScrollCustom& bar = scroll.GetGameObject().AddComponent<ScrollCustom>();
    bar.scrollbar = scroll.verticalScrollbar;
    // The handle is known only as a general graphic. If it is not a UiImage the cast gives null
    // and its alpha is left alone; otherwise it starts invisible.
    bar.handle = dynamic_cast<UiImage*>(scroll.verticalScrollbar->targetGraphic);
    if (bar.handle != nullptr) {
        bar.handle->SetAlpha(0.0f);
    }
    // The bar shows the position while the list moves; dragging it is not offered.
    scroll.verticalScrollbar->interactable = false;
    // The listener keeps a pointer to the ScrollCustom. Both belong to the scroll rect's own
    // object, so they go together.
    ScrollCustom* shown = &bar;
    scroll.onValueChanged.Add([shown](glm::vec2 position) { shown->SetPosition(position); });
    handles.scroll = &scroll;
    handles.scrollBar = &bar;
    return scroll;
}

void BuildTitleBar(Transform& screen, const GalleryOptions& options, MenuUI& menu,
                   GalleryHandles& handles) {
    RectTransform& bar = UiBuilder::CreatePanel(screen, "Title Bar");
    // Hangs from the top edge of the safe area: anchors and pivot are at height 1, so the bar
    // reaches down by TITLE_BAR_HEIGHT, to where BuildList starts the list.
    bar.anchorMin = {0.0f, 1.0f};
    bar.anchorMax = {1.0f, 1.0f};
    bar.pivot = {0.5f, 1.0f};
    bar.sizeDelta = {0.0f, TITLE_BAR_HEIGHT};
    // Beside the title, a mark in the muted ink of text, not the blue of what can be tapped.
    UiText& glyph =
        IconGlyph(bar.GetTransform(), "Title Icon", ICON_PHOTO_LIBRARY, 92.0f, Style::TEXT_MUTED);
    // Offsets count from the bar's middle. The glyph covers -310 to -190 and the title's box, 480
    // wide around 40, covers -200 to 280, so the pair together sits about centred.
    RectTransform::Of(glyph.GetGameObject()).Place({0.5f, 0.5f}, {120.0f, 120.0f}, {-250.0f, 0.0f});
    UiText& title = UiBuilder::CreateText(bar.GetTransform(), "Title", "Gallery", Style::FONT_TITLE,
                                          Style::TEXT, ETextAlign::MiddleCenter, true);
    title.wrap = false;
    title.raycastTarget = false;
    RectTransform::Of(title.GetGameObject()).Place({0.5f, 0.5f}, {480.0f, 160.0f}, {40.0f, 0.0f});
    // Without a settings screen the bar is complete here and handles.settingsButton stays null, so
    // users of the handles have to allow for that.
    if (options.settings == nullptr) {
        return;
    }
    Button& settings = UiBuilder::CreateButton(bar.GetTransform(), "Settings Button", "",
                                               EButtonStyle::Round, HudStyle::ROUND_BUTTON);
    RectTransform& rect = RectTransform::Of(settings.GetGameObject());
    rect.sizeDelta = {HudStyle::ROUND_BUTTON, HudStyle::ROUND_BUTTON};
    // The button's middle goes half its size plus EDGE in from the right. Once the pivot is
    // centred, its right edge is EDGE away from the side of the safe area.
    rect.Place({1.0f, 0.5f}, rect.sizeDelta,
               {-HudStyle::EDGE - HudStyle::ROUND_BUTTON * 0.5f, 0.0f});
    rect.pivot = {0.5f, 0.5f};
    IconGlyph(settings.GetTransform(), "Icon", HudStyle::ICON_SETTINGS, HudStyle::ICON_SIZE,
              Style::PRIMARY);
    settings.clickSource = options.clickSource;
    settings.clickSound = options.clickSound;
    MenuUI* opened = &menu;
    settings.onClick.Add([opened] { opened->button_OpenSettings(); });
    handles.settingsButton = &settings;
}

}  // namespace

// Returns plain pointers into the world's objects; the handles own nothing. The pointers in the
// options are copied into the components, so what they point to has to last as long as the gallery
// does.
GalleryHandles GalleryBuilder::Build(Transform& canvas, const GalleryOptions& options) {
    GalleryHandles handles;
    UiImage& screen = UiBuilder::CreateBlocker(canvas, "Gallery", Style::BACKGROUND);
    GameObject& screenObject = screen.GetGameObject();
    // Built hidden: the build runs at the first showing, when the record is ready.
    screenObject.SetActive(false);
    // The background fills the screen; what is on it stays clear of the banner.
    RectTransform& safe = UiBuilder::CreatePanel(screen.GetTransform(), "Safe Area");
    safe.GetGameObject().AddComponent<SafeArea>();

    // Added while the screen is off, so the fields filled in below are in place before the screen
    // is first switched on.
    MenuUI& menu = screenObject.AddComponent<MenuUI>();
    handles.menu = &menu;
    ScrollRect& scroll = BuildList(safe.GetTransform(), handles);
    BuildTitleBar(safe.GetTransform(), options, menu, handles);
    GalleryFocus& focus = screenObject.AddComponent<GalleryFocus>();
    focus.gallery = &menu;
    focus.list = &scroll;

    Transform& templates = Templates(screen.GetTransform()).GetTransform();
    menu.duoTemplate = &BuildRowTemplate(templates);
    menu.themeNameTemplate = &BuildHeaderTemplate(templates);
    menu.themeProgressTemplate = &BuildProgressTemplate(templates);
    menu.adUnlockerTemplate = &BuildAdCardTemplate(templates, options);
    menu.levelButton = &BuildLevelButtonTemplate(templates, options);
    menu.dailyCardTemplate = &DailyCardBuilder::BuildTemplate(templates, options.clickSound);
    menu.contentTransform = &scroll.content->GetTransform();
    menu.settingsUI = options.settings;
    menu.popups = options.popups;
    menu.video = options.video;
    menu.toast = options.toast;
    menu.connectivity = options.connectivity;
    menu.buttonClickSource = options.clickSource;
    // Each callback holds its own share of the cache, which therefore lives on after Build until
    // the last of them goes. Separate caches would decode the same file more than once.
    auto pictures = std::make_shared<PictureCache>();
    menu.loadSprite = [pictures](const std::string& path) { return pictures->Get(path); };
    menu.loadTeaser = [pictures](const std::string& path) { return pictures->TeaserOf(path); };
    menu.themeInk = [pictures](const ThemeConfig& theme) { return pictures->InkOf(theme); };
    return handles;
}

}  // namespace vistaloom
