/*
 * Assembles the shared canvas and the HUD in code and wires the widgets to the components that run
 * them. Build makes the click source, event system and canvas first, then a HUD panel carrying
 * GameUI; the widgets made after that are registered with GameUI, returned in HudHandles, or both.
 * BuildWinPanel fills in the restart, share and next buttons, so it has to run before the loops at
 * the end of Build that read them back from the handles. The handles are plain pointers into the
 * world's objects and own nothing.
 */
#include "app/hud_builder.hpp"

#include "app/hud_orientation.hpp"
#include "app/hud_style.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/centred_row.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/safe_area.hpp"
#include "engine/ui/ui_builder.hpp"
#include "hud/button_next.hpp"
#include "hud/game_ui.hpp"
#include "hud/help_text.hpp"
#include "hud/mirrored_layout.hpp"
#include "hud/share_button.hpp"

namespace vistaloom {
namespace {

constexpr const char* HELP_MESSAGE = "Drag to turn the pieces until the picture comes together";

// A round button of the shared style showing one icon glyph; `icon` receives the glyph's text.
Button& IconButton(Transform& parent, const std::string& name, const std::string& glyph,
                   EButtonStyle style, float diameter, float glyphSize, glm::vec4 ink,
                   UiText** icon = nullptr) {
    // The caption stays empty because the glyph is a separate text child, which needs the icon
    // font rather than the font of ordinary captions. The size is then set equal on both sides,
    // and PlaceInCorner later reads it.
    Button& button = UiBuilder::CreateButton(parent, name, "", style, diameter);
    RectTransform::Of(button.GetGameObject()).sizeDelta = {diameter, diameter};
    UiText& text = UiBuilder::CreateText(button.GetTransform(), "Icon", glyph, glyphSize, ink);
    text.font = FontLibrary::Get(HudStyle::ICON_FONT);
    text.wrap = false;
    // Callers that change the glyph later, such as the share and next buttons, ask for the text;
    // the others leave this null.
    if (icon != nullptr) {
        *icon = &text;
    }
    return button;
}

// Places a corner button: `anchor` is the corner, the button sits EDGE in from both sides.
void PlaceInCorner(Button& button, glm::vec2 anchor) {
    RectTransform& rect = RectTransform::Of(button.GetGameObject());
    // The sign points from the corner towards the middle on each axis: the top right corner {1, 1}
    // gives (-1, -1), the top left {0, 1} gives (1, -1).
    const glm::vec2 inward(anchor.x < 0.5f ? 1.0f : -1.0f, anchor.y < 0.5f ? 1.0f : -1.0f);
    // The offset is measured to the button's centre, so it takes EDGE plus half the size, and the
    // pivot is set to the centre to match. The button must already have its size, or it would be
    // placed half outside the margin.
    rect.Place(anchor, rect.sizeDelta, inward * (HudStyle::EDGE + rect.sizeDelta * 0.5f));
    rect.pivot = {0.5f, 0.5f};
}

Slider& BuildCompletionBar(GameObject& hud) {
    Slider& slider = UiBuilder::CreateSlider(hud.GetTransform(), "Completion Bar", 0.0f, false);
    // Puts the bar's centre level with the centres of the corner buttons, measuring to the bar's
    // top edge. With a button of 100 and a bar of 40, say, the top would lie 30 below EDGE and the
    // centre 50 below it, half a button down.
    RectTransform::Of(slider.GetGameObject())
        .Place(
            {0.5f, 1.0f}, {600.0f, Style::SLIDER_HEIGHT},
            {0.0f, -HudStyle::EDGE - HudStyle::ROUND_BUTTON * 0.5f + Style::SLIDER_HEIGHT * 0.5f});
    slider.GetGameObject().SetActive(false);
    return slider;
}

// Fills two receivers side by side: `ui` gets what GameUI works with during play, `handles` what
// the scene wires up afterwards. A new win panel widget may need an entry in both.
void BuildWinPanel(GameObject& hud, HudHandles& handles, GameUI& ui) {
    RectTransform& panelRect = UiBuilder::CreatePanel(hud.GetTransform(), "Win Panel");
    GameObject& panel = panelRect.GetGameObject();
    handles.winPanel = &panel;
    ui.win = &panel;

    UiText& winText = UiBuilder::CreateText(panel.GetTransform(), "Win Text", "Well done!",
                                            Style::FONT_TITLE * 1.15f, HudStyle::LIGHT_TEXT,
                                            ETextAlign::MiddleCenter, true);
    RectTransform::Of(winText.GetGameObject())
        .Place({0.5f, HudStyle::WIN_TEXT_ANCHOR_Y}, {960.0f, HudStyle::WIN_TEXT_HEIGHT});
    ui.winText = &winText;
    handles.winText = TextHook::Of(winText);

    // The buttons stand centred, restart, share and next from the left; a lesson hides share.
    RectTransform& row = UiBuilder::CreatePanel(panel.GetTransform(), "Win Buttons");
    row.Place({0.5f, 0.0f}, {760.0f, HudStyle::WIN_BUTTONS_HEIGHT},
              {0.0f, HudStyle::WIN_BUTTONS_LIFT});
    row.GetGameObject().AddComponent<CentredRow>().spacing = Style::SPACE_XL;
    UiText* nextIcon = nullptr;
    Button& next = IconButton(row.GetTransform(), "Next", HudStyle::ICON_NEXT,
                              EButtonStyle::Primary, HudStyle::BIG_ROUND_BUTTON,
                              HudStyle::BIG_ICON_SIZE, Style::TEXT_ON_COLOR, &nextIcon);
    // The anchor fractions 0.15, 0.43 and 0.75 give restart, share, next from the left; in a row
    // 760 wide they fall at about 114, 327 and 570. Next is created first all the same, so
    // creation order and screen order differ.
    RectTransform::Of(next.GetGameObject()).anchorMin = {0.75f, 0.5f};
    RectTransform::Of(next.GetGameObject()).anchorMax = {0.75f, 0.5f};
    Button& restart =
        IconButton(row.GetTransform(), "Restart", HudStyle::ICON_RESTART, EButtonStyle::Round,
                   HudStyle::ROUND_BUTTON, HudStyle::ICON_SIZE, Style::PRIMARY);
    RectTransform::Of(restart.GetGameObject()).anchorMin = {0.15f, 0.5f};
    RectTransform::Of(restart.GetGameObject()).anchorMax = {0.15f, 0.5f};
    // No click handler is added to restart here; the handle is how the caller attaches one.
    handles.restartButton = &restart;
    UiText* shareIcon = nullptr;
    Button& share =
        IconButton(row.GetTransform(), "Share", HudStyle::ICON_SHARE, EButtonStyle::Round,
                   HudStyle::ROUND_BUTTON, HudStyle::ICON_SIZE, Style::PRIMARY, &shareIcon);
    RectTransform::Of(share.GetGameObject()).anchorMin = {0.43f, 0.5f};
    RectTransform::Of(share.GetGameObject()).anchorMax = {0.43f, 0.5f};
    handles.shareButton = &share;
    // Share joins the same list as the gallery button, which Build has already pushed, so it comes
    // second there.
    ui.otherButtons.push_back(&share);
    ui.shareButton = &share;
    ShareButton& shareState = share.GetGameObject().AddComponent<ShareButton>();
    shareState.button = &share;
    shareState.icon = shareIcon;
    shareState.readyGlyph = HudStyle::ICON_SHARE;
    shareState.busyGlyph = HudStyle::ICON_WAIT;
    // The handler holds a reference to a component on the button's own object, so the two belong
    // together: removing the component alone would leave the handler dangling.
    share.onClick.Add([&shareState] { shareState.OnClick(); });
    handles.share = &shareState;

    // ButtonNext gets both glyphs and the icon text, so one button can stand for either next or
    // restart.
    ButtonNext& buttonNext = next.GetGameObject().AddComponent<ButtonNext>();
    buttonNext.button = &next;
    buttonNext.icon = nextIcon;
    buttonNext.nextSprite = HudStyle::ICON_NEXT;
    buttonNext.restartSprite = HudStyle::ICON_RESTART;
    next.onClick.Add([&buttonNext] { buttonNext.OnClick(); });
    handles.buttonNext = &buttonNext;
    ui.buttonNext = &buttonNext;

    // Each button fades in as a whole, face and icon together.
    for (Button* button : {&next, &restart, &share}) {
        // A group's alpha covers the button and its children, so the icon needs no fade of its
        // own. The order of this list is the order of winButtonFades, and so the order in which
        // the animation fades the buttons in.
        CanvasGroup& group = button->GetGameObject().AddComponent<CanvasGroup>();
        // Adapts the group's alpha to a colour hook. Reading gives white with the current alpha;
        // writing keeps only the alpha, so setting (0, 0, 0, 0.4) reads back as (1, 1, 1, 0.4).
        // The hook refers to the group and must not be used after the button is gone.
        handles.winButtonFades.push_back(
            ColorHook{[&group] { return glm::vec4(1.0f, 1.0f, 1.0f, group.alpha); },
                      [&group](glm::vec4 color) { group.alpha = color.a; }, &group});
    }
    panel.SetActive(false);
}

// Lets the button play the shared click.
void AddClick(Button& button, AudioSource& source, const std::shared_ptr<const AudioClip>& sound) {
    button.clickSource = &source;
    button.clickSound = sound;
}

}  // namespace

HudHandles HudBuilder::Build(World& world, std::shared_ptr<const AudioClip> clickSound) {
    HudHandles handles;
    // The source has an object of its own outside the canvas, so hiding a button or panel does not
    // switch off the source its click plays on.
    AudioSource& clickSource =
        world.CreateGameObject("Button Click Source").AddComponent<AudioSource>();
    handles.clickSource = &clickSource;
    UiBuilder::CreateEventSystem(world);
    Canvas& canvas = UiBuilder::CreateCanvas(world, "Canvas");
    // Relies on CreateCanvas putting a CanvasScaler on the canvas object, since the result is
    // dereferenced directly.
    CanvasScaler& scaler = *canvas.GetGameObject().GetComponent<CanvasScaler>();
    // This is the portrait blend to start from; HudOrientation gets the same scaler and moves it
    // to 1 when the screen is wider than tall.
    scaler.matchWidthOrHeight = HudStyle::MATCH_WIDTH_OR_HEIGHT;
    canvas.GetGameObject().AddComponent<HudOrientation>().scaler = &scaler;
    handles.canvas = &canvas;

    RectTransform& hudRect = UiBuilder::CreatePanel(canvas.GetTransform(), "HUD");
    GameObject& hud = hudRect.GetGameObject();
    // Every control of the HUD stays clear of the banner.
    hud.AddComponent<SafeArea>();
    GameUI& ui = hud.AddComponent<GameUI>();
    handles.gameUi = &ui;

    // Like restart, the gallery button gets no handler here, while settings and hint call straight
    // into GameUI.
    Button& gallery = IconButton(hud.GetTransform(), "Gallery Button", HudStyle::ICON_GALLERY,
                                 EButtonStyle::Round, HudStyle::ROUND_BUTTON, HudStyle::ICON_SIZE,
                                 Style::PRIMARY);
    PlaceInCorner(gallery, {0.0f, 1.0f});
    handles.galleryButton = &gallery;
    ui.otherButtons.push_back(&gallery);

    Button& settings = IconButton(hud.GetTransform(), "Settings Button", HudStyle::ICON_SETTINGS,
                                  EButtonStyle::Round, HudStyle::ROUND_BUTTON, HudStyle::ICON_SIZE,
                                  Style::PRIMARY);
    PlaceInCorner(settings, {1.0f, 1.0f});
    settings.onClick.Add([&ui] { ui.button_Settings(); });
    handles.settingsButton = &settings;

    // The hint is paid for with a video: the reward colour. It sits below settings.
    Button& hint =
        IconButton(hud.GetTransform(), "Hint Button", HudStyle::ICON_HINT, EButtonStyle::Round,
                   HudStyle::ROUND_BUTTON, HudStyle::ICON_SIZE, Style::ACCENT);
    PlaceInCorner(hint, {1.0f, 1.0f});
    // Hint is first put in the same corner as settings, then moved down by one button and a gap. Y
    // grows upwards, hence the subtraction; without it the two would overlap.
    RectTransform::Of(hint.GetGameObject()).anchoredPosition.y -=
        HudStyle::ROUND_BUTTON + Style::SPACE_M;
    hint.onClick.Add([&ui] { ui.button_HintButton(); });
    ui.hintButton = &hint;
    // Hidden from the start, and reachable through GameUI rather than the handles, as is the
    // completion bar.
    hint.GetGameObject().SetActive(false);

    ui.helperSlider = &BuildCompletionBar(hud);

    UiText& help = UiBuilder::CreateText(hud.GetTransform(), "Help Text", HELP_MESSAGE,
                                         Style::FONT_BODY, HudStyle::LIGHT_TEXT);
    RectTransform::Of(help.GetGameObject()).Place({0.5f, 0.0f}, {900.0f, 160.0f}, {0.0f, 200.0f});
    handles.helpText = &help.GetGameObject().AddComponent<HelpText>();

    BuildWinPanel(hud, handles, ui);
    MirroredLayout& handed = hud.AddComponent<MirroredLayout>();
    // The list holds the widgets that stand to one side. The completion bar, help text and win
    // text are anchored at x 0.5, so mirroring has nothing to move there.
    for (Button* button : {&gallery, &settings, &hint, handles.restartButton, handles.shareButton,
                           handles.buttonNext->button}) {
        handed.widgets.push_back(&RectTransform::Of(button->GetGameObject()));
    }
    handles.handedLayout = &handed;
    // Names the same six buttons as the mirrored list; a button added to the HUD needs an entry
    // here too, or it stays silent.
    for (Button* button : {&gallery, &settings, &hint, handles.restartButton, handles.shareButton,
                           handles.buttonNext->button}) {
        AddClick(*button, clickSource, clickSound);
    }
    return handles;
}

}  // namespace vistaloom
