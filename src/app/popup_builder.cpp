/*
 * Creates the popup canvas, the manager with its dimming background, and the four popup templates.
 * Build sets the stage first, then runs one builder per popup. Each builder makes a root under the
 * inactive holder, works out its card's height from fixed offsets, places the content from the top
 * down, stores pointers to the buttons in the popup component and adds the popup to the manager's
 * popupTemplates. Sound settings travel in a DialogKit that the builders share. The manager and
 * holder must exist before a builder runs.
 */
#include "app/popup_builder.hpp"

#include "app/dialog_kit.hpp"
#include "app/hud_style.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/font_library.hpp"
#include "hud/canvas_scale_mode_setter.hpp"
#include "popups/hide_banner_popup.hpp"
#include "popups/hint_ad_popup.hpp"
#include "popups/popup_manager.hpp"
#include "popups/quit_popup.hpp"
#include "popups/terms_of_use_popup.hpp"

namespace vistaloom {
namespace {

// Used both for the pill's own height and for the step between links, so a change here also moves
// the agree row, the continue button and the card's bottom edge.
constexpr float LINK_HEIGHT = 116.0f;

// A popup's root: a full-screen panel without a graphic, so taps beside the card reach the
// manager's background.
template <class Popup>
Popup& PopupRoot(Transform& holder, const std::string& name, EPopupId id) {
    RectTransform& root = UiBuilder::CreatePanel(holder, name);
    // Popup has to be a component type with a popupId field, since the id is assigned here for
    // each kind of popup.
    Popup& popup = root.GetGameObject().AddComponent<Popup>();
    popup.popupId = id;
    return popup;
}

// A link to a web page: a soft pill with the page's name and an "opens outside" mark.
Button& LinkButton(const DialogKit& kit, Transform& card, const std::string& name,
                   const std::string& label, float top) {
    Button& button = kit.WideButton(card, name, label, EButtonStyle::Secondary, top);
    RectTransform& rect = RectTransform::Of(button.GetGameObject());
    // Only the height is replaced; the width stays as WideButton set it. The caller spaces the
    // links by this height, not by the usual button height.
    rect.sizeDelta.y = LINK_HEIGHT;
    // The label is looked up before the mark below is created. The mark is a UiText under the same
    // button, so a later search could find it instead of the label.
    if (UiText* text = button.GetGameObject().GetComponentInChildren<UiText>(true)) {
        text->fontSize = Style::FONT_BODY;
    }
    UiText& mark = UiBuilder::CreateText(button.GetTransform(), "Opens Outside",
                                         HudStyle::ICON_OPEN_OUTSIDE, 52.0f, Style::PRIMARY);
    // The mark's character comes from the icon font, so the text's font has to be swapped for that
    // one.
    mark.font = FontLibrary::Get(HudStyle::ICON_FONT);
    mark.wrap = false;
    // Anchored to the middle of the pill's right edge and moved inwards by SPACE_L, so it keeps
    // its margin whatever the pill's width.
    RectTransform::Of(mark.GetGameObject())
        .Place({1.0f, 0.5f}, {80.0f, 80.0f}, {-Style::SPACE_L, 0.0f});
    return button;
}

// The agree switch with its sentence; the whole row takes the tap.
Toggle& AgreeRow(Transform& card, float top) {
    Toggle& toggle = UiBuilder::CreateSwitchRow(card, "Agree", "I have read and agree to the terms",
                                                false, DialogKit::CONTENT_WIDTH);
    // The row is placed with the same SWITCH_ROW_HEIGHT that the caller adds to find the top of
    // the continue button, which keeps the two from overlapping.
    DialogKit::PlaceFromTop(RectTransform::Of(toggle.GetGameObject()),
                            {DialogKit::CONTENT_WIDTH, UiBuilder::SWITCH_ROW_HEIGHT}, top);
    return toggle;
}

// Offsets are worked out first, each from the one above, because the card needs its full height
// when it is created. To add a row, insert its offset into this chain and the parts below it move
// down.
void BuildTermsOfUse(Transform& holder, PopupManager& manager, const DialogKit& kit,
                     const PopupOptions& links) {
    auto& popup = PopupRoot<TermsOfUsePopup>(holder, "Terms Of Use Popup", EPopupId::TermsOfUse);
    popup.browser = links.browser;
    popup.privacyPolicyAddress = links.privacyPolicyAddress;
    popup.termsOfServiceAddress = links.termsOfServiceAddress;
    popup.dataProtectionAddress = links.dataProtectionAddress;

    constexpr float BODY_HEIGHT = 150.0f;
    const float linksTop = DialogKit::BODY_TOP + BODY_HEIGHT + Style::SPACE_M;
    const float linkStep = LINK_HEIGHT + Style::SPACE_S;
    // Three link steps are skipped, and each step already ends in SPACE_S. The gap between the
    // last link and the agree row is therefore two SPACE_S: with a height of 116, the links take
    // 348 plus their gaps.
    const float agreeTop = linksTop + 3.0f * linkStep + Style::SPACE_S;
    const float continueTop = agreeTop + UiBuilder::SWITCH_ROW_HEIGHT + Style::SPACE_L;
    const float height = continueTop + Style::BUTTON_HEIGHT + DialogKit::PADDING;

    Transform& card = DialogKit::Card(popup.GetTransform(), "Card", height).GetTransform();
    DialogKit::Badge(card, HudStyle::ICON_TERMS, Style::PRIMARY);
    DialogKit::Title(card, "Before you play");
    DialogKit::Body(card,
                    "Please read our terms of use and privacy policy: how the game works and "
                    "how your data is looked after.",
                    DialogKit::BODY_TOP, BODY_HEIGHT);
    popup.termsOfServicesButton =
        &LinkButton(kit, card, "Terms Of Service", "Terms of Use", linksTop);
    popup.privacyPolicyButton =
        &LinkButton(kit, card, "Privacy Policy", "Privacy Policy", linksTop + linkStep);
    popup.dataProtectionButton =
        &LinkButton(kit, card, "Data Protection", "Data Protection", linksTop + 2.0f * linkStep);
    popup.agreeToggle = &AgreeRow(card, agreeTop);

    // Under continue, a grey pill shows where it is while it is unavailable.
    UiImage& unavailable =
        UiBuilder::CreateImage(card, "Continue Unavailable", Style::TRACK, Style::RADIUS_PILL);
    // Shares continueTop with the button created next, so the pill and the button must be moved
    // together.
    DialogKit::PlaceFromTop(RectTransform::Of(unavailable.GetGameObject()),
                            {DialogKit::CONTENT_WIDTH, Style::BUTTON_HEIGHT}, continueTop);
    Button& next =
        kit.WideButton(card, "Continue Button", "Continue", EButtonStyle::Primary, continueTop);
    popup.ContinueButton = &next;
    popup.ContinueText = next.GetGameObject().GetComponentInChildren<UiText>(true);
    manager.popupTemplates.push_back(&popup);
}

// Stacks two full-height buttons under the text, the video offer above the way out.
void BuildHintExplanation(Transform& holder, PopupManager& manager, const DialogKit& kit) {
    auto& popup =
        PopupRoot<HintAdPopup>(holder, "Hint Explanation Popup", EPopupId::HintExplanation);
    // The text's height is chosen by hand, not measured from the words. Longer wording needs a
    // larger value here; the buttons and the card's height follow from it.
    constexpr float BODY_HEIGHT = 200.0f;
    const float top = DialogKit::BODY_TOP + BODY_HEIGHT + Style::SPACE_L;
    // The second button starts one button height and one gap below top, so its bottom edge lies at
    // two heights and one gap. PADDING then closes the card.
    const float height =
        top + 2.0f * Style::BUTTON_HEIGHT + DialogKit::BUTTON_GAP + DialogKit::PADDING;
    Transform& card = DialogKit::Card(popup.GetTransform(), "Card", height).GetTransform();
    DialogKit::Badge(card, HudStyle::ICON_HINT, Style::ACCENT);
    DialogKit::Title(card, "Need a hint?");
    DialogKit::Body(card,
                    "Watch a short video and a bar shows how close the picture is to coming "
                    "together, until you solve it.",
                    DialogKit::BODY_TOP, BODY_HEIGHT);
    popup.continueButton =
        &kit.WideButton(card, "Continue Button", "Watch a video", EButtonStyle::Accent, top);
    popup.backButton = &kit.WideButton(card, "Back Button", "Not now", EButtonStyle::Secondary,
                                       top + Style::BUTTON_HEIGHT + DialogKit::BUTTON_GAP);
    manager.popupTemplates.push_back(&popup);
}

// Uses the same two-button sum as the hint popup. With a body of 130 instead of 200 the card comes
// out 70 units shorter.
void BuildQuit(Transform& holder, PopupManager& manager, const DialogKit& kit,
               const std::function<void()>& quit) {
    auto& popup = PopupRoot<QuitPopup>(holder, "Quit Popup", EPopupId::Quit);
    popup.quit = quit;
    constexpr float BODY_HEIGHT = 130.0f;
    const float top = DialogKit::BODY_TOP + BODY_HEIGHT + Style::SPACE_L;
    const float height =
        top + 2.0f * Style::BUTTON_HEIGHT + DialogKit::BUTTON_GAP + DialogKit::PADDING;
    Transform& card = DialogKit::Card(popup.GetTransform(), "Card", height).GetTransform();
    DialogKit::Badge(card, HudStyle::ICON_QUIT, Style::PRIMARY);
    DialogKit::Title(card, "Leaving already?");
    DialogKit::Body(card, "Your pictures and progress are saved. Come back soon!",
                    DialogKit::BODY_TOP, BODY_HEIGHT);
    popup.backButton =
        &kit.WideButton(card, "Back Button", "Keep playing", EButtonStyle::Primary, top);
    popup.quitButton = &kit.WideButton(card, "Quit Button", "Quit", EButtonStyle::Secondary,
                                       top + Style::BUTTON_HEIGHT + DialogKit::BUTTON_GAP);
    manager.popupTemplates.push_back(&popup);
}

// Takes no kit because the card has no buttons: the card ends one PADDING below the text, and
// closing relies on a tap beside it reaching the manager's background.
void BuildHideBanner(Transform& holder, PopupManager& manager) {
    auto& popup = PopupRoot<HideBannerPopup>(holder, "Hide Banner Popup", EPopupId::HideBanner);
    constexpr float BODY_HEIGHT = 140.0f;
    const float height = DialogKit::BODY_TOP + BODY_HEIGHT + DialogKit::PADDING;
    Transform& card = DialogKit::Card(popup.GetTransform(), "Card", height).GetTransform();
    DialogKit::Badge(card, HudStyle::ICON_INFO, Style::PRIMARY);
    DialogKit::Title(card, "About the banner");
    DialogKit::Body(card, "The banner keeps the game free to play. Tap outside to close.",
                    DialogKit::BODY_TOP, BODY_HEIGHT);
    manager.popupTemplates.push_back(&popup);
}

}  // namespace

PopupHandles PopupBuilder::Build(World& world, const PopupOptions& options) {
    PopupHandles handles;
    Canvas& canvas = UiBuilder::CreateCanvas(world, "Popup Canvas", SORTING_ORDER);
    canvas.GetGameObject().AddComponent<CanvasScaleModeSetter>();
    handles.canvas = &canvas;

    RectTransform& managerRect = UiBuilder::CreatePanel(canvas.GetTransform(), "Popup Manager");
    GameObject& managerObject = managerRect.GetGameObject();
    // Switched off before the manager component is added, so the manager is not on an active
    // object while its background and templates are still being filled in.
    managerObject.SetActive(false);
    PopupManager& manager = managerObject.AddComponent<PopupManager>();
    handles.manager = &manager;
    UiImage& background =
        UiBuilder::CreateBlocker(managerObject.GetTransform(), "Background", Style::DIM);
    Button& backgroundButton = background.GetGameObject().AddComponent<Button>();
    // The manager is captured by reference. The button sits below the manager's own object, so the
    // callback must not be moved to something that outlives it.
    backgroundButton.onClick.Add([&manager] { manager.button_BackgroundClick(); });
    manager.background = &background;

    // Templates are never shown: their holder stays inactive, so they never wake.
    RectTransform& holder = UiBuilder::CreatePanel(canvas.GetTransform(), "Popup Templates");
    // Has to happen before the builders below add popups, or those would be created under an
    // active holder and could wake.
    holder.GetGameObject().SetActive(false);
    handles.templates = &holder.GetTransform();
    // The kit is local to this call, so nothing the builders create may keep a reference to it.
    // Its sound settings are filled in first, because buttons are made through it while the
    // builders run.
    DialogKit kit;
    kit.clickSource = options.clickSource;
    kit.clickSound = options.clickSound;
    // The order of these calls is the order of the manager's popupTemplates: terms, hint, quit,
    // banner.
    BuildTermsOfUse(holder.GetTransform(), manager, kit, options);
    BuildHintExplanation(holder.GetTransform(), manager, kit);
    BuildQuit(holder.GetTransform(), manager, kit, options.quit);
    BuildHideBanner(holder.GetTransform(), manager);
    return handles;
}

}  // namespace vistaloom
