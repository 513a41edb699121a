#include "app/settings_builder.hpp"

#include "app/dialog_kit.hpp"
#include "app/hud_style.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/safe_area.hpp"
#include "hud/canvas_scale_mode_setter.hpp"
#include "hud/play_anim_on_enable.hpp"
#include "hud/settings_ui.hpp"
#include "hud/text_filler.hpp"

namespace vistaloom {
namespace {

constexpr float TOP_BAR = 250.0f;
constexpr float SECTION_GAP = Style::SPACE_XL;
constexpr float ROW_GAP = Style::SPACE_M;

UiText& SectionLabel(Transform& column, const std::string& text, float top) {
    UiText& label = UiBuilder::CreateText(column, "Section", text, Style::FONT_CAPTION,
                                          Style::TEXT_MUTED, ETextAlign::MiddleLeft, true);
    DialogKit::PlaceFromTop(RectTransform::Of(label.GetGameObject()),
                            {DialogKit::CONTENT_WIDTH, 60.0f}, top);
    return label;
}

Toggle& SwitchRow(Transform& column, const std::string& name, const std::string& label, float top) {
    Toggle& toggle =
        UiBuilder::CreateSwitchRow(column, name, label, true, DialogKit::CONTENT_WIDTH);
    DialogKit::PlaceFromTop(RectTransform::Of(toggle.GetGameObject()),
                            {DialogKit::CONTENT_WIDTH, UiBuilder::SWITCH_ROW_HEIGHT}, top);
    return toggle;
}

// A page button: an icon on the left, the page's name, and an "opens outside" mark.
Button& PageButton(const DialogKit& kit, Transform& column, const std::string& name,
                   const std::string& label, const char* glyph, EButtonStyle style, float top) {
    Button& button = kit.WideButton(column, name, label, style, top);
    const glm::vec4 ink = style == EButtonStyle::Secondary ? Style::PRIMARY : Style::TEXT_ON_COLOR;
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
                                   std::shared_ptr<const AudioClip> clickSound) {
    Canvas& canvas = UiBuilder::CreateCanvas(world, "Settings Canvas", SORTING_ORDER);
    canvas.GetGameObject().AddComponent<CanvasScaleModeSetter>();
    UiImage& screen =
        UiBuilder::CreateBlocker(canvas.GetTransform(), "Settings", Style::BACKGROUND);
    GameObject& screenObject = screen.GetGameObject();
    screenObject.SetActive(false);
    SettingsUI& settings = screenObject.AddComponent<SettingsUI>();
    DialogKit kit;
    kit.clickSource = clickSource;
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
    RectTransform::Of(back.GetGameObject())
        .Place({0.0f, 1.0f}, glm::vec2(HudStyle::ROUND_BUTTON),
               {HudStyle::EDGE + HudStyle::ROUND_BUTTON * 0.5f,
                -HudStyle::EDGE - HudStyle::ROUND_BUTTON * 0.5f});
    RectTransform::Of(back.GetGameObject()).pivot = {0.5f, 0.5f};
    kit.AddClick(back);
    settings.backButton = &back;

    UiText& title = UiBuilder::CreateText(at, "Title", "Settings", Style::FONT_HEADING * 1.25f,
                                          Style::TEXT, ETextAlign::MiddleCenter, true);
    RectTransform::Of(title.GetGameObject())
        .Place({0.5f, 1.0f}, {600.0f, HudStyle::ROUND_BUTTON}, {0.0f, -HudStyle::EDGE});

    // The column of rows, centred under the title.
    RectTransform& column = UiBuilder::CreatePanel(at, "Column");
    column.Place({0.5f, 1.0f}, {DialogKit::CONTENT_WIDTH, 1400.0f}, {0.0f, -TOP_BAR});
    Transform& rows = column.GetTransform();
    float top = 0.0f;
    SectionLabel(rows, "SOUND", top);
    top += 60.0f + Style::SPACE_S;
    settings.soundOn = &SwitchRow(rows, "Sound Switch", "Sound effects", top);
    top += UiBuilder::SWITCH_ROW_HEIGHT + ROW_GAP;
    settings.musicOn = &SwitchRow(rows, "Music Switch", "Music", top);
    top += UiBuilder::SWITCH_ROW_HEIGHT + SECTION_GAP;

    SectionLabel(rows, "ABOUT", top);
    top += 60.0f + Style::SPACE_S;
    settings.privacyPolicyButton =
        &PageButton(kit, rows, "Privacy Policy", "Privacy Policy", HudStyle::ICON_PRIVACY,
                    EButtonStyle::Secondary, top);
    top += Style::BUTTON_HEIGHT + ROW_GAP;
    settings.termsOfServicesButton =
        &PageButton(kit, rows, "Terms Of Service", "Terms of Use", HudStyle::ICON_TERMS,
                    EButtonStyle::Secondary, top);
    top += Style::BUTTON_HEIGHT + SECTION_GAP;
    // The label comes first among the button's texts, before the icons.
    const std::string androidWording = "Rate us in the store";
    Button& rate = PageButton(kit, rows, "Rate Us", androidWording, HudStyle::ICON_STAR,
                              EButtonStyle::Accent, top);
    UiText& rateLabel = *rate.GetGameObject().GetComponentInChildren<UiText>(true);
    TextFiller& wording = rateLabel.GetGameObject().AddComponent<TextFiller>();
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
