/*
 * Assembles the settings screen from the outside in: a canvas, an inactive full-screen blocker, a
 * safe area, an animated content panel, and in that the title bar, the scrolling rows and the
 * version line. The helpers above Build each add one row to the list, so rows join it in the order
 * Build makes the calls. A row has to state its own height, because the list decides only its
 * width and place. Build stores pointers to the controls in the SettingsUI it returns, and the
 * click sound reaches the buttons through a DialogKit that must be filled before the first of them
 * is made.
 */
#include "app/settings_builder.hpp"

#include <cstdio>
#include <iterator>
#include <vector>

#include "app/dialog_kit.hpp"
#include "app/hud_style.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/safe_area.hpp"
#include "hud/canvas_scale_mode_setter.hpp"
#include "hud/play_anim_on_enable.hpp"
#include "hud/settings_ui.hpp"
#include "hud/step_picker.hpp"
#include "hud/text_filler.hpp"

namespace vistaloom {
namespace {

// Height set aside for the back button and the title; the top of the list is worked out from it.
constexpr float TOP_BAR = 250.0f;
// The full distance wanted between sections. The list already puts ROW_GAP between neighbours, so
// code that opens a section adds only the difference.
constexpr float SECTION_GAP = Style::SPACE_XL;
constexpr float ROW_GAP = Style::SPACE_M;
constexpr float SECTION_LABEL_HEIGHT = 60.0f;
// Room kept under the list for the version line.
constexpr float VERSION_BAND = 120.0f;
constexpr float STEP_LABEL_HEIGHT = 70.0f;
constexpr float STEP_CHIP_HEIGHT = 120.0f;
// Top to bottom: padding, caption, space, chips, padding, which is 190 units plus the three
// spaces. StepRow pins the caption to the top and the chips to the bottom with these same
// constants, so a change to one belongs in the other too.
constexpr float STEP_ROW_HEIGHT =
    Style::SPACE_M + STEP_LABEL_HEIGHT + Style::SPACE_S + STEP_CHIP_HEIGHT + Style::SPACE_M;

// A row of the list `height` tall (the list sets its width and place).
void SetRowHeight(GameObject& row, float height) {
    RectTransform::Of(row).sizeDelta.y = height;
}

// A section's caption; below the first one, a wider gap separates it from the rows above.
void SectionLabel(Transform& list, const std::string& text, bool first) {
    const float gap = first ? 0.0f : SECTION_GAP - ROW_GAP;
    RectTransform& band = UiBuilder::CreatePanel(list, "Section");
    SetRowHeight(band.GetGameObject(), SECTION_LABEL_HEIGHT + gap);
    UiText& label = UiBuilder::CreateText(band.GetTransform(), "Label", text, Style::FONT_CAPTION,
                                          Style::TEXT_MUTED, ETextAlign::MiddleLeft, true);
    // The extra gap is the top margin, so the text keeps its SECTION_LABEL_HEIGHT at the foot of
    // the band, next to the rows it names.
    RectTransform::Of(label.GetGameObject()).Stretch({0.0f, 0.0f}, {0.0f, gap});
}

Toggle& SwitchRow(Transform& list, const std::string& name, const std::string& label) {
    Toggle& toggle = UiBuilder::CreateSwitchRow(list, name, label, true, DialogKit::CONTENT_WIDTH);
    SetRowHeight(toggle.GetGameObject(), UiBuilder::SWITCH_ROW_HEIGHT);
    return toggle;
}

// A soft row with `label` over a chip per step, each chip showing its step as "<value>×".
StepPicker& StepRow(const DialogKit& kit, Transform& list, const std::string& name,
                    const std::string& label, const std::vector<float>& steps) {
    UiImage& row = UiBuilder::CreateImage(list, name, Style::PRIMARY_SOFT, Style::RADIUS_MEDIUM);
    SetRowHeight(row.GetGameObject(), STEP_ROW_HEIGHT);
    UiText& caption = UiBuilder::CreateText(row.GetTransform(), "Label", label, Style::FONT_BODY,
                                            Style::TEXT, ETextAlign::MiddleLeft);
    RectTransform& captionRect = RectTransform::Of(caption.GetGameObject());
    // Stretch sets the side margins; the lines after it replace its vertical part with a strip of
    // fixed height hung SPACE_M below the row's top edge. They have to follow it, or Stretch would
    // overwrite them.
    captionRect.Stretch({Style::SPACE_L, 0.0f}, {Style::SPACE_L, Style::SPACE_M});
    captionRect.anchorMin.y = 1.0f;
    captionRect.pivot.y = 1.0f;
    captionRect.sizeDelta.y = STEP_LABEL_HEIGHT;
    captionRect.anchoredPosition.y = -Style::SPACE_M;

    RectTransform& chips = UiBuilder::CreatePanel(row.GetTransform(), "Steps");
    // The same method as for the caption, but fixed to the bottom edge: the anchors and pivot sit
    // at 0 and the strip rises from SPACE_M.
    chips.Stretch({Style::SPACE_M, Style::SPACE_M}, {Style::SPACE_M, 0.0f});
    chips.anchorMax.y = 0.0f;
    chips.pivot.y = 0.0f;
    chips.sizeDelta.y = STEP_CHIP_HEIGHT;
    chips.anchoredPosition.y = Style::SPACE_M;

    StepPicker& picker = row.GetGameObject().AddComponent<StepPicker>();
    const float count = static_cast<float>(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        char text[16];
        // %g drops trailing zeros, so 0.5 reads "0.5×" and 1.0 reads "1×". The text also serves as
        // the chip's object name.
        std::snprintf(text, sizeof text, "%g\u00d7", static_cast<double>(steps[i]));
        Button& chip =
            UiBuilder::CreateButton(chips.GetTransform(), text, text, EButtonStyle::Secondary);
        RectTransform& rect = RectTransform::Of(chip.GetGameObject());
        const float at = static_cast<float>(i);
        rect.Stretch({Style::SPACE_XS, 0.0f}, {Style::SPACE_XS, 0.0f});
        // Each chip takes an equal share of the strip through its anchors, so the chips follow the
        // row's width. With four steps, the second chip (i = 1) spans 0.25 to 0.5, less SPACE_XS
        // on either side. An empty list never gets here, so count is not zero in the division.
        rect.anchorMin.x = at / count;
        rect.anchorMax.x = (at + 1.0f) / count;
        // The screen is already inactive while its rows are built, so the search for the label is
        // told to include inactive objects.
        UiText& chipLabel = *chip.GetGameObject().GetComponentInChildren<UiText>(true);
        chipLabel.fontSize = Style::FONT_BODY;
        chipLabel.minFontSize = Style::FONT_CAPTION;
        RectTransform::Of(chipLabel.GetGameObject())
            .Stretch({Style::SPACE_XS, 0.0f}, {Style::SPACE_XS, 0.0f});
        kit.AddClick(chip);
        // values and chips grow together, one entry each per step, so an index means the same step
        // in both. The image pointer is null if the chip's target graphic is not a UiImage.
        picker.values.push_back(steps[i]);
        picker.chips.push_back({&chip, dynamic_cast<UiImage*>(chip.targetGraphic), &chipLabel});
    }
    return picker;
}

// A page button: an icon on the left, the page's name, and an "opens outside" mark.
Button& PageButton(const DialogKit& kit, Transform& list, const std::string& name,
                   const std::string& label, const char* glyph, EButtonStyle style) {
    Button& button = kit.WideButton(list, name, label, style, 0.0f);
    SetRowHeight(button.GetGameObject(), Style::BUTTON_HEIGHT);
    // The ink for both icons follows the button's style: the primary colour on a secondary button,
    // the on-colour text shade on the others.
    const glm::vec4 ink = style == EButtonStyle::Secondary ? Style::PRIMARY : Style::TEXT_ON_COLOR;
    // Adds one glyph in a 90-unit box, centred vertically. The box pivots on its anchor, so a
    // positive x moves it in from the left edge and a negative x in from the right.
    const auto icon = [&button, ink](const char* text, glm::vec2 anchor, float x) {
        UiText& mark = UiBuilder::CreateText(button.GetTransform(), "Icon", text, 60.0f, ink);
        mark.font = FontLibrary::Get(HudStyle::ICON_FONT);
        mark.wrap = false;
        RectTransform::Of(mark.GetGameObject()).Place(anchor, {90.0f, 90.0f}, {x, 0.0f});
    };
    icon(glyph, {0.0f, 0.5f}, Style::SPACE_L);
    icon(HudStyle::ICON_OPEN_OUTSIDE, {1.0f, 0.5f}, -Style::SPACE_L);
    return button;
}

}  // namespace

SettingsUI& SettingsBuilder::Build(World& world, AudioSource* clickSource,
                                   std::shared_ptr<const AudioClip> clickSound,
                                   bool withVibration) {
    Canvas& canvas = UiBuilder::CreateCanvas(world, "Settings Canvas", SORTING_ORDER);
    canvas.GetGameObject().AddComponent<CanvasScaleModeSetter>();
    UiImage& screen =
        UiBuilder::CreateBlocker(canvas.GetTransform(), "Settings", Style::BACKGROUND);
    GameObject& screenObject = screen.GetGameObject();
    // Switched off before SettingsUI is added, so the pointers stored below are all in place by
    // the time the screen can be opened.
    screenObject.SetActive(false);
    SettingsUI& settings = screenObject.AddComponent<SettingsUI>();
    DialogKit kit;
    kit.clickSource = clickSource;
    // The parameter is empty after this move; take the sound from kit from here on.
    kit.clickSound = std::move(clickSound);

    // What is on the screen stays clear of the banner, and arrives with a short grow-in.
    RectTransform& safe = UiBuilder::CreatePanel(screen.GetTransform(), "Safe Area");
    safe.GetGameObject().AddComponent<SafeArea>();
    RectTransform& content = UiBuilder::CreatePanel(safe.GetTransform(), "Content");
    content.GetGameObject().AddComponent<CanvasGroup>();
    content.GetGameObject().AddComponent<PlayAnimOnEnable>();
    Transform& at = content.GetTransform();

    Button& back = UiBuilder::CreateButton(at, "Back Button", "", EButtonStyle::Round);
    UiText& arrow = UiBuilder::CreateText(back.GetTransform(), "Icon", HudStyle::ICON_BACK,
                                          HudStyle::ICON_SIZE, Style::PRIMARY);
    arrow.font = FontLibrary::Get(HudStyle::ICON_FONT);
    arrow.wrap = false;
    // The position is that of the button's centre: EDGE plus half the button in from the left and
    // down from the top. Place leaves the pivot on the corner anchor, so the pivot is moved to the
    // middle afterwards; without that the button would sit half its size too far in.
    RectTransform::Of(back.GetGameObject())
        .Place({0.0f, 1.0f}, glm::vec2(HudStyle::ROUND_BUTTON),
               {HudStyle::EDGE + HudStyle::ROUND_BUTTON * 0.5f,
                -HudStyle::EDGE - HudStyle::ROUND_BUTTON * 0.5f});
    RectTransform::Of(back.GetGameObject()).pivot = {0.5f, 0.5f};
    kit.AddClick(back);
    settings.backButton = &back;

    UiText& title = UiBuilder::CreateText(at, "Title", "Settings", Style::FONT_HEADING * 1.25f,
                                          Style::TEXT, ETextAlign::MiddleCenter, true);
    // As tall as the back button and the same EDGE below the top, so the two share a centre line.
    RectTransform::Of(title.GetGameObject())
        .Place({0.5f, 1.0f}, {600.0f, HudStyle::ROUND_BUTTON}, {0.0f, -HudStyle::EDGE});

    // The rows scroll between the title bar and the version line, in a column centred under the
    // title, so the screen keeps its order and size however many rows there are.
    ScrollRect& scroll = UiBuilder::CreateScrollList(at, "Rows", ROW_GAP);
    RectTransform& list = RectTransform::Of(scroll.GetGameObject());
    // The list begins SPACE_L above the foot of the title bar, the same amount its width adds on
    // each side of the content.
    const float listTop = TOP_BAR - Style::SPACE_L;
    list.anchorMin = {0.5f, 0.0f};
    list.anchorMax = {0.5f, 1.0f};
    list.pivot = {0.5f, 0.5f};
    // With the anchors spanning the parent's height, a negative y size is what gets cut off it.
    // The offset below then shares the cut unevenly. For a parent 1000 tall and a listTop of 200,
    // the list is 680 tall and its centre moves down 40, so it runs from 120 above the bottom to
    // 200 below the top.
    list.sizeDelta = {DialogKit::CONTENT_WIDTH + 2.0f * Style::SPACE_L, -(listTop + VERSION_BAND)};
    list.anchoredPosition = {0.0f, (VERSION_BAND - listTop) * 0.5f};
    scroll.hideScrollbarWhenContentFits = true;
    settings.rows = &scroll;
    Transform& rows = scroll.content->GetTransform();

    SectionLabel(rows, "SOUND", true);
    settings.soundOn = &SwitchRow(rows, "Sound Switch", "Sound effects");
    settings.musicOn = &SwitchRow(rows, "Music Switch", "Music");

    SectionLabel(rows, "COMFORT", false);
    // The begin and end pair copies the table into a vector, so the row gets a chip for each step,
    // in the table's order.
    settings.turnSensitivity = &StepRow(kit, rows, "Turning Speed", "Turning speed",
                                        {std::begin(SettingsUI::TURN_SENSITIVITY_STEPS),
                                         std::end(SettingsUI::TURN_SENSITIVITY_STEPS)});
    settings.reduceMotionOn = &SwitchRow(rows, "Reduce Motion Switch", "Reduce motion");
    settings.leftHandedOn = &SwitchRow(rows, "Left Handed Switch", "Left-handed layout");
    // Without vibration no row is made and vibrationOn keeps the value SettingsUI started it with.
    if (withVibration) {
        settings.vibrationOn = &SwitchRow(rows, "Vibration Switch", "Vibrate on a win");
    }

    SectionLabel(rows, "ABOUT", false);
    settings.privacyPolicyButton = &PageButton(kit, rows, "Privacy Policy", "Privacy Policy",
                                               HudStyle::ICON_PRIVACY, EButtonStyle::Secondary);
    settings.termsOfServicesButton = &PageButton(kit, rows, "Terms Of Service", "Terms of Use",
                                                 HudStyle::ICON_TERMS, EButtonStyle::Secondary);
    // The store button stands apart from the legal pages.
    RectTransform& apart = UiBuilder::CreatePanel(rows, "Gap");
    // The list adds ROW_GAP both above and below this empty row, so the three together make
    // SECTION_GAP. SECTION_GAP has to stay larger than two row gaps, or the height turns negative.
    SetRowHeight(apart.GetGameObject(), SECTION_GAP - 2.0f * ROW_GAP);
    // The label comes first among the button's texts, before the icons.
    const std::string androidWording = "Rate us in the store";
    Button& rate =
        PageButton(kit, rows, "Rate Us", androidWording, HudStyle::ICON_STAR, EButtonStyle::Accent);
    UiText& rateLabel = *rate.GetGameObject().GetComponentInChildren<UiText>(true);
    TextFiller& wording = rateLabel.GetGameObject().AddComponent<TextFiller>();
    // The same string is the button's first label and its Android wording, so the two cannot drift
    // apart.
    wording.androidText = androidWording;
    wording.iosText = "Rate us";
    settings.rateUsButton = &rate;

    UiText& version =
        UiBuilder::CreateText(at, "Version", "", Style::FONT_CAPTION, Style::TEXT_MUTED);
    RectTransform::Of(version.GetGameObject()).Place({0.5f, 0.0f}, {900.0f, 80.0f}, {0.0f, 60.0f});
    settings.versionText = &version;
    return settings;
}

}  // namespace vistaloom
