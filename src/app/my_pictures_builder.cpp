/*
 * Builds the player's picture feature around one MyPictures hub and joins the parts by plain
 * pointers. Build makes the hub first, then registers the two popups with the popup manager, and
 * last adds the shelf to the gallery's screen and points it at the hub, the manager, the image
 * picker and the card templates. The popup and shelf stages are skipped when the options lack what
 * they need, so the hub exists even without a gallery. Pointers from the options are stored, not
 * owned: what they point to must outlive the objects built here.
 */
#include "app/my_pictures_builder.hpp"

#include "app/dialog_kit.hpp"
#include "app/gallery_art.hpp"
#include "app/icon_glyph.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "gallery/menu_ui.hpp"
#include "mypictures/difficulty_popup.hpp"
#include "mypictures/my_pictures.hpp"
#include "mypictures/my_pictures_shelf.hpp"
#include "mypictures/remove_picture_popup.hpp"
#include "platform/paths.hpp"
#include "popups/popup_manager.hpp"

namespace vistaloom {
namespace {

constexpr const char* ICON_ADD_PHOTO = "\xEE\x90\xBE";  // add photo alternate
constexpr const char* ICON_CLOSE = "\xEE\x97\x8D";      // close
constexpr const char* ICON_DELETE = "\xEE\xA1\xB2";     // delete
constexpr const char* ICON_PHOTO = "\xEE\x90\x90";      // photo
constexpr float REMOVE_BUTTON = 104.0f;
// The shelf's numbers and "+" card: a warm rose, apart from the catalogue's themes.
constexpr glm::vec4 SHELF_INK{0.80f, 0.29f, 0.42f, 1.0f};

// Creates the popup's panel under `holder` and sets its id before the caller adds it to the
// manager's templates. `Popup` must be a component type with a `popupId` member.
template <class Popup>
Popup& PopupRoot(Transform& holder, const std::string& name, EPopupId id) {
    RectTransform& root = UiBuilder::CreatePanel(holder, name);
    Popup& popup = root.GetGameObject().AddComponent<Popup>();
    popup.popupId = id;
    return popup;
}

void BuildDifficultyPopup(Transform& holder, PopupManager& manager, const DialogKit& kit) {
    auto& popup =
        PopupRoot<DifficultyPopup>(holder, "Difficulty Popup", EPopupId::ChooseDifficulty);
    constexpr float BODY_HEIGHT = 120.0f;
    const float top = DialogKit::BODY_TOP + BODY_HEIGHT + Style::SPACE_M;
    const float step = Style::BUTTON_HEIGHT + DialogKit::BUTTON_GAP;
    // Four buttons start one step apart, and a step is a button plus a gap. Four steps hold one
    // gap too many, below the last button, so it is taken off: 4 buttons, 3 gaps, then the
    // padding. Adding a button means changing the 4 as well.
    const float height = top + 4.0f * step - DialogKit::BUTTON_GAP + DialogKit::PADDING;
    Transform& card = DialogKit::Card(popup.GetTransform(), "Card", height).GetTransform();
    DialogKit::Badge(card, ICON_PHOTO, SHELF_INK);
    DialogKit::Title(card, "How many pieces?");
    DialogKit::Body(card, "Choose how finely your picture is cut.", DialogKit::BODY_TOP,
                    BODY_HEIGHT);
    // The two escaped bytes are a middle dot in UTF-8. The space after them is needed: a hex
    // escape takes in every hex digit that follows, so the "ab" of "about" would otherwise become
    // part of it.
    popup.easyButton = &kit.WideButton(card, "Easy Button", "Easy \xC2\xB7 about 40 pieces",
                                       EButtonStyle::Primary, top);
    popup.normalButton = &kit.WideButton(card, "Normal Button", "Normal \xC2\xB7 about 90",
                                         EButtonStyle::Primary, top + step);
    popup.hardButton = &kit.WideButton(card, "Hard Button", "Hard \xC2\xB7 about 190",
                                       EButtonStyle::Primary, top + 2.0f * step);
    popup.backButton =
        &kit.WideButton(card, "Back Button", "Not now", EButtonStyle::Secondary, top + 3.0f * step);
    // The manager receives the address of the component itself, so the template must stay alive as
    // long as the manager uses the list.
    manager.popupTemplates.push_back(&popup);
}

void BuildRemovePopup(Transform& holder, PopupManager& manager, const DialogKit& kit) {
    auto& popup =
        PopupRoot<RemovePicturePopup>(holder, "Remove Picture Popup", EPopupId::RemovePicture);
    constexpr float BODY_HEIGHT = 130.0f;
    const float top = DialogKit::BODY_TOP + BODY_HEIGHT + Style::SPACE_L;
    // Two buttons with one gap between them, then the padding; the offsets of the two buttons
    // below must agree with this sum.
    const float height =
        top + 2.0f * Style::BUTTON_HEIGHT + DialogKit::BUTTON_GAP + DialogKit::PADDING;
    Transform& card = DialogKit::Card(popup.GetTransform(), "Card", height).GetTransform();
    DialogKit::Badge(card, ICON_DELETE, SHELF_INK);
    DialogKit::Title(card, "Remove this picture?");
    DialogKit::Body(card, "It goes from My pictures and from this device.", DialogKit::BODY_TOP,
                    BODY_HEIGHT);
    // Keeping the picture is the first button and has the primary style; removal comes second in
    // the secondary style.
    popup.keepButton = &kit.WideButton(card, "Keep Button", "Keep it", EButtonStyle::Primary, top);
    popup.removeButton = &kit.WideButton(card, "Remove Button", "Remove", EButtonStyle::Secondary,
                                         top + Style::BUTTON_HEIGHT + DialogKit::BUTTON_GAP);
    manager.popupTemplates.push_back(&popup);
}

// A card like a picture's, with a large "add photo" mark and its caption.
Button& BuildAddCardTemplate(Transform& templates, const MyPicturesOptions& options) {
    UiImage& face = UiBuilder::CreateCard(templates, "Add Picture Card");
    face.borderWidth = 6.0f;
    face.borderColor = {SHELF_INK.r, SHELF_INK.g, SHELF_INK.b, 0.35f};
    Button& button = face.GetGameObject().AddComponent<Button>();
    // The card's face is the button's graphic, and mark and caption are no pointer targets, so a
    // press anywhere on the card lands on the face.
    button.targetGraphic = &face;
    button.clickSource = options.clickSource;
    button.clickSound = options.clickSound;
    UiText& mark = IconGlyph(face.GetTransform(), "Mark", ICON_ADD_PHOTO, 190.0f, SHELF_INK);
    // With a size delta of zero the mark fills exactly the box between its anchors, here the upper
    // 70 percent of the card, and follows whatever size the card is given.
    RectTransform::Of(mark.GetGameObject()).anchorMin = {0.0f, 0.3f};
    RectTransform::Of(mark.GetGameObject()).anchorMax = {1.0f, 1.0f};
    RectTransform::Of(mark.GetGameObject()).sizeDelta = {0.0f, 0.0f};
    UiText& caption =
        UiBuilder::CreateText(face.GetTransform(), "Caption", "Add a photo", Style::FONT_BODY,
                              SHELF_INK, ETextAlign::MiddleCenter, true);
    caption.wrap = false;
    // The caption stays on one line; in a narrow card its font may shrink from the body size down
    // to the caption size.
    caption.minFontSize = Style::FONT_CAPTION;
    caption.raycastTarget = false;
    RectTransform::Of(caption.GetGameObject()).anchorMin = {0.05f, 0.08f};
    RectTransform::Of(caption.GetGameObject()).anchorMax = {0.95f, 0.34f};
    RectTransform::Of(caption.GetGameObject()).sizeDelta = {0.0f, 0.0f};
    return button;
}

// A small round button with a cross, riding on a card's top right corner.
Button& BuildRemoveButtonTemplate(Transform& templates, const MyPicturesOptions& options) {
    Button& button =
        UiBuilder::CreateButton(templates, "Remove Button", "", EButtonStyle::Round, REMOVE_BUTTON);
    RectTransform& rect = RectTransform::Of(button.GetGameObject());
    // The offset is -(104 / 2) - 4 = -56 on both axes. With the pivot at the centre, as set below,
    // this leaves 4 units between the button and the card's top and right edges.
    rect.Place({1.0f, 1.0f}, {REMOVE_BUTTON, REMOVE_BUTTON},
               {-REMOVE_BUTTON * 0.5f - 4.0f, -REMOVE_BUTTON * 0.5f - 4.0f});
    rect.pivot = {0.5f, 0.5f};
    IconGlyph(button.GetTransform(), "Icon", ICON_CLOSE, 60.0f, Style::TEXT_MUTED);
    button.clickSource = options.clickSource;
    button.clickSound = options.clickSound;
    return button;
}

}  // namespace

MyPicturesHandles MyPicturesBuilder::Build(World& world, const MyPicturesOptions& options) {
    MyPicturesHandles handles;
    GameObject& hub = world.CreateGameObject("My Pictures");
    // The object stays inactive while the component is added and filled in, so MyPictures does not
    // become active before its preferences, folder and toast are set. Keep new fields above the
    // line that activates it.
    hub.SetActive(false);
    MyPictures& pictures = hub.AddComponent<MyPictures>();
    pictures.preferences = options.preferences;
    if (options.paths != nullptr) {
        pictures.dataFolder = options.paths->DataFolder();
    }
    pictures.toast = options.toast;
    hub.SetActive(true);
    handles.pictures = &pictures;

    // The questions need both the manager and a parent for the templates. If either is null they
    // are left out, yet the shelf below is still built.
    if (options.popups != nullptr && options.popupTemplates != nullptr) {
        DialogKit kit;
        kit.clickSource = options.clickSource;
        kit.clickSound = options.clickSound;
        BuildDifficultyPopup(*options.popupTemplates, *options.popups, kit);
        BuildRemovePopup(*options.popupTemplates, *options.popups, kit);
    }
    // Without a gallery the result has the hub but a null shelf, so callers must check `shelf`
    // before using it.
    if (options.gallery == nullptr) {
        return handles;
    }
    GameObject& screen = options.gallery->GetGameObject();
    GameObject& templates = world.CreateGameObject("My Pictures Templates", &screen.GetTransform());
    // Hidden as a group: the card and the remove button below are patterns for the shelf, not
    // widgets of the screen.
    templates.SetActive(false);
    MyPicturesShelf& shelf = screen.AddComponent<MyPicturesShelf>();
    shelf.pictures = &pictures;
    shelf.popups = options.popups;
    shelf.imagePicker = options.imagePicker;
    shelf.theme.themeName = MyPicturesShelf::THEME_NAME;
    // Drawn when first shown and let go once on the GPU, as the gallery's other art.
    shelf.headerPicture.emplace(std::make_shared<Texture>(GalleryArt::MY_PICTURES_CARD_WIDTH,
                                                          GalleryArt::MY_PICTURES_CARD_HEIGHT,
                                                          &GalleryArt::MyPicturesCard));
    shelf.ink = SHELF_INK;
    shelf.addCardTemplate = &BuildAddCardTemplate(templates.GetTransform(), options);
    shelf.removeButtonTemplate = &BuildRemoveButtonTemplate(templates.GetTransform(), options);
    // Linked last, once the shelf has its hub, theme, header and templates, so the gallery gets a
    // complete section.
    options.gallery->endSection = &shelf;
    handles.shelf = &shelf;
    return handles;
}

}  // namespace vistaloom
