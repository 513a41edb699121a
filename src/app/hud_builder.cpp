#include "app/hud_builder.hpp"

#include "app/gallery_placeholder.hpp"
#include "app/hud_style.hpp"
#include "app/ui_kit.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "hud/button_next.hpp"
#include "hud/game_ui.hpp"
#include "hud/help_text.hpp"

namespace vistaloom {
namespace {

constexpr const char* HELP_MESSAGE = "Drag to turn the pieces until the picture comes together";

Slider& BuildCompletionBar(World& world, GameObject& hud) {
    GameObject& bar = UiKit::Placed(world, hud, "Completion Bar", {0.5f, 1.0f}, {600.0f, 40.0f},
                                    {0.0f, -HudStyle::MARGIN - HudStyle::ROUND_BUTTON * 0.5f + 20});
    UiImage& track = UiKit::Panel(bar, HudStyle::TRACK, 20.0f, false);
    track.raycastTarget = false;
    GameObject& fillArea = UiKit::Stretched(world, bar, "Fill Area");
    GameObject& fill = UiKit::Stretched(world, fillArea, "Fill");
    UiImage& fillImage = UiKit::Panel(fill, HudStyle::ACCENT, 20.0f, false);
    fillImage.raycastTarget = false;
    Slider& slider = bar.AddComponent<Slider>();
    slider.fillRect = &RectTransform::Of(fill);
    slider.targetGraphic = &fillImage;
    // The bar reports; the player does not set it.
    slider.interactable = false;
    bar.SetActive(false);
    return slider;
}

void BuildWinPanel(World& world, GameObject& hud, HudHandles& handles, GameUI& ui) {
    GameObject& panel = UiKit::Stretched(world, hud, "Win Panel");
    handles.winPanel = &panel;
    ui.win = &panel;

    GameObject& textObject =
        UiKit::Placed(world, panel, "Win Text", {0.5f, 0.82f}, {960.0f, 220.0f});
    UiText& winText = UiKit::Text(textObject, HudStyle::FONT, "Well done!", HudStyle::TITLE_SIZE,
                                  HudStyle::LIGHT_TEXT);
    ui.winText = &winText;
    handles.winTextTransform = &textObject.GetTransform();
    handles.setWinText = [&winText](const std::string& text) { winText.SetText(text); };

    GameObject& row =
        UiKit::Placed(world, panel, "Win Buttons", {0.5f, 0.0f}, {700.0f, 260.0f}, {0.0f, 150.0f});
    UiText* nextIcon = nullptr;
    Button& next = UiKit::IconButton(
        world, row, "Next", {0.7f, 0.5f}, {0, 0}, HudStyle::BIG_ROUND_BUTTON, HudStyle::ICON_NEXT,
        HudStyle::BIG_ICON_SIZE, HudStyle::ACCENT, HudStyle::ON_ACCENT, &nextIcon);
    Button& restart = UiKit::IconButton(world, row, "Restart", {0.2f, 0.5f}, {0, 0},
                                        HudStyle::ROUND_BUTTON, HudStyle::ICON_RESTART,
                                        HudStyle::ICON_SIZE, HudStyle::SURFACE, HudStyle::INK);
    handles.restartButton = &restart;

    ButtonNext& buttonNext = next.GetGameObject().AddComponent<ButtonNext>();
    buttonNext.button = &next;
    buttonNext.icon = nextIcon;
    buttonNext.nextSprite = HudStyle::ICON_NEXT;
    buttonNext.restartSprite = HudStyle::ICON_RESTART;
    next.onClick.Add([&buttonNext] { buttonNext.OnClick(); });
    handles.buttonNext = &buttonNext;
    ui.buttonNext = &buttonNext;

    // Each button fades in as a whole, face and icon together.
    for (Button* button : {&next, &restart}) {
        CanvasGroup& group = button->GetGameObject().AddComponent<CanvasGroup>();
        handles.winButtonFades.push_back(
            {[&group] { return glm::vec4(1.0f, 1.0f, 1.0f, group.alpha); },
             [&group](glm::vec4 color) { group.alpha = color.a; }, &group});
    }
    panel.SetActive(false);
}

void BuildGallery(World& world, GameObject& canvas, HudHandles& handles) {
    GameObject& screen = UiKit::Stretched(world, canvas, "Gallery");
    UiKit::Panel(screen, HudStyle::GALLERY_BACKGROUND, 0.0f, false);
    GameObject& title =
        UiKit::Placed(world, screen, "Title", {0.5f, 1.0f}, {960.0f, 200.0f}, {0.0f, -140.0f});
    UiKit::Text(title, HudStyle::FONT, "Gallery", HudStyle::TITLE_SIZE, HudStyle::INK);
    GameObject& subtitle =
        UiKit::Placed(world, screen, "Subtitle", {0.5f, 1.0f}, {960.0f, 90.0f}, {0.0f, -270.0f});
    UiKit::Text(subtitle, HudStyle::BODY_FONT, "Pick up where you left off, or choose a theme",
                HudStyle::BODY_SIZE * 0.8f, HudStyle::INK_SOFT);

    GameObject& list = UiKit::Stretched(world, screen, "Themes", {HudStyle::MARGIN + 60, 80},
                                        {HudStyle::MARGIN + 60, 380});
    VerticalLayoutGroup& layout = list.AddComponent<VerticalLayoutGroup>();
    layout.spacing = HudStyle::SPACING;
    layout.fitHeight = false;

    GalleryPlaceholder& gallery = screen.AddComponent<GalleryPlaceholder>();
    gallery.list = &list;
    handles.gallery = &gallery;
    screen.SetActive(false);
}

}  // namespace

HudHandles HudBuilder::Build(World& world) {
    HudHandles handles;
    world.CreateGameObject("Event System").AddComponent<EventSystem>();

    GameObject& canvasObject = world.CreateGameObject("Canvas");
    handles.canvas = &canvasObject.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.referenceResolution = HudStyle::REFERENCE_RESOLUTION;
    scaler.matchWidthOrHeight = HudStyle::MATCH_WIDTH_OR_HEIGHT;
    RectTransform::Of(canvasObject);

    GameObject& hud = UiKit::Stretched(world, canvasObject, "HUD");
    GameUI& ui = hud.AddComponent<GameUI>();
    handles.gameUi = &ui;

    Button& gallery = UiKit::IconButton(world, hud, "Gallery Button", {0.0f, 1.0f},
                                        {HudStyle::MARGIN + HudStyle::ROUND_BUTTON * 0.5f,
                                         -HudStyle::MARGIN - HudStyle::ROUND_BUTTON * 0.5f},
                                        HudStyle::ROUND_BUTTON, HudStyle::ICON_GALLERY,
                                        HudStyle::ICON_SIZE, HudStyle::SURFACE, HudStyle::INK);
    handles.galleryButton = &gallery;
    ui.otherButtons.push_back(&gallery);

    Button& hint = UiKit::IconButton(world, hud, "Hint Button", {1.0f, 1.0f},
                                     {-HudStyle::MARGIN - HudStyle::ROUND_BUTTON * 0.5f,
                                      -HudStyle::MARGIN - HudStyle::ROUND_BUTTON * 0.5f},
                                     HudStyle::ROUND_BUTTON, HudStyle::ICON_HINT,
                                     HudStyle::ICON_SIZE, HudStyle::SURFACE, HudStyle::ACCENT_DARK);
    hint.onClick.Add([&ui] { ui.button_HintButton(); });
    ui.hintButton = &hint;
    hint.GetGameObject().SetActive(false);

    ui.helperSlider = &BuildCompletionBar(world, hud);

    GameObject& help =
        UiKit::Placed(world, hud, "Help Text", {0.5f, 0.0f}, {900.0f, 160.0f}, {0.0f, 200.0f});
    UiKit::Text(help, HudStyle::BODY_FONT, HELP_MESSAGE, HudStyle::BODY_SIZE, HudStyle::LIGHT_TEXT);
    handles.helpText = &help.AddComponent<HelpText>();

    BuildWinPanel(world, hud, handles, ui);
    BuildGallery(world, canvasObject, handles);
    return handles;
}

}  // namespace vistaloom
