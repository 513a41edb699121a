/*
 * Assembles styled widgets out of game objects, images, texts and control components, with colours
 * and sizes from the shared style. Widgets start as a child object with a RectTransform; the
 * composite ones then create their parts, give the control pointers to them and set any starting
 * value last. Knobs and slider parts opt out of pointer hits, so presses reach the object that
 * carries the control.
 */
#include "engine/ui/ui_builder.hpp"

#include "engine/scene/world.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/vertical_layout_group.hpp"

namespace vistaloom {

namespace {

// Creates the object in the parent's own world. The result of RectTransform::Of is ignored: the
// call is there so the object has its rectangle before other components are added.
GameObject& CreateChild(Transform& parent, const std::string& name) {
    GameObject& object = parent.GetGameObject().GetWorld().CreateGameObject(name, &parent);
    RectTransform::Of(object);
    return object;
}

// `strength` scales only the alpha of the shadow: 0.6 turns 0.22 into 0.132. Size and offset stay
// the same.
void AddShadow(UiImage& image, float strength = 1.0f) {
    image.shadowSize = Style::SHADOW_SIZE;
    image.shadowOffset = Style::SHADOW_OFFSET;
    image.shadowColor = Style::SHADOW;
    image.shadowColor.a *= strength;
}

}  // namespace

Canvas& UiBuilder::CreateCanvas(World& world, const std::string& name, int sortingOrder) {
    GameObject& object = world.CreateGameObject(name);
    RectTransform::Of(object);
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.referenceResolution = Style::REFERENCE_RESOLUTION;
    // 0 is the width end of this setting: canvas units stay tied to the reference width of 1080,
    // so a taller screen gains height rather than larger widgets.
    scaler.matchWidthOrHeight = 0.0f;
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

EventSystem& UiBuilder::CreateEventSystem(World& world) {
    return world.CreateGameObject("EventSystem").AddComponent<EventSystem>();
}

// No graphic is added, so the panel draws nothing itself and serves to group children.
RectTransform& UiBuilder::CreatePanel(Transform& parent, const std::string& name) {
    return RectTransform::Of(CreateChild(parent, name));
}

UiImage& UiBuilder::CreateImage(Transform& parent, const std::string& name, glm::vec4 color,
                                float cornerRadius) {
    UiImage& image = CreateChild(parent, name).AddComponent<UiImage>();
    image.SetColor(color);
    image.cornerRadius = cornerRadius;
    return image;
}

UiImage& UiBuilder::CreateCard(Transform& parent, const std::string& name) {
    UiImage& card = CreateImage(parent, name, Style::SURFACE, Style::RADIUS_LARGE);
    AddShadow(card);
    return card;
}

UiImage& UiBuilder::CreateBlocker(Transform& parent, const std::string& name, glm::vec4 color) {
    UiImage& blocker = CreateImage(parent, name, color);
    // Set here rather than left to the image's default, since catching taps is what a blocker is
    // for.
    blocker.raycastTarget = true;
    return blocker;
}

UiText& UiBuilder::CreateText(Transform& parent, const std::string& name, const std::string& text,
                              float size, glm::vec4 color, ETextAlign alignment, bool bold) {
    UiText& label = CreateChild(parent, name).AddComponent<UiText>();
    label.font = FontLibrary::Get(bold ? Style::FONT_BOLD : Style::FONT_REGULAR);
    label.fontSize = size;
    label.SetColor(color);
    label.alignment = alignment;
    label.SetText(text);
    return label;
}

// Primary is the starting case and the other styles override it. Accent changes only the fill and
// keeps the white ink; Round takes the Secondary colours without the border and ignores `width`.
Button& UiBuilder::CreateButton(Transform& parent, const std::string& name,
                                const std::string& label, EButtonStyle style, float width) {
    const bool round = style == EButtonStyle::Round;
    glm::vec4 fill = Style::PRIMARY;
    glm::vec4 ink = Style::TEXT_ON_COLOR;
    if (style == EButtonStyle::Secondary || round) {
        fill = Style::SURFACE;
        ink = Style::PRIMARY;
    } else if (style == EButtonStyle::Accent) {
        fill = Style::ACCENT;
    }
    UiImage& image = CreateImage(parent, name, fill, Style::RADIUS_PILL);
    AddShadow(image, style == EButtonStyle::Secondary ? 0.6f : 1.0f);
    if (style == EButtonStyle::Secondary) {
        image.borderWidth = 4.0f;
        image.borderColor = Style::PRIMARY_SOFT;
    }
    GameObject& object = image.GetGameObject();
    // A round button is 140 by 140, and the pill radius turns that square into a circle.
    const glm::vec2 size =
        round ? glm::vec2(Style::BUTTON_HEIGHT) : glm::vec2(width, Style::BUTTON_HEIGHT);
    RectTransform::Of(object).Place({0.5f, 0.5f}, size);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &image;
    // An empty label creates no text child, so code that looks for "Label" must allow for its
    // absence.
    if (!label.empty()) {
        UiText& text = CreateText(object.GetTransform(), "Label", label, Style::FONT_BUTTON, ink,
                                  ETextAlign::MiddleCenter, true);
        // The label stays on one line with 24 units kept free on each side: a button 560 wide
        // leaves 512 for it.
        text.wrap = false;
        RectTransform::Of(text.GetGameObject())
            .Stretch({Style::SPACE_M, 0.0f}, {Style::SPACE_M, 0.0f});
    }
    return button;
}

Toggle& UiBuilder::CreateSwitch(Transform& parent, const std::string& name, bool isOn) {
    UiImage& track = CreateImage(parent, name, Style::TRACK, Style::RADIUS_PILL);
    RectTransform::Of(track.GetGameObject()).Place({0.5f, 0.5f}, Style::SWITCH_SIZE);
    // Track and host are the same object here, so the track has to take the taps itself.
    return AddSwitch(track.GetGameObject(), track, isOn);
}

Toggle& UiBuilder::CreateSwitchRow(Transform& parent, const std::string& name,
                                   const std::string& label, bool isOn, float width) {
    UiImage& row = CreateImage(parent, name, Style::PRIMARY_SOFT, Style::RADIUS_MEDIUM);
    RectTransform::Of(row.GetGameObject()).Place({0.5f, 0.5f}, {width, SWITCH_ROW_HEIGHT});
    UiImage& track = CreateImage(row.GetTransform(), "Switch", Style::TRACK, Style::RADIUS_PILL);
    // The toggle sits on the row, so the track lets taps through to it.
    track.raycastTarget = false;
    RectTransform::Of(track.GetGameObject())
        .Place({1.0f, 0.5f}, Style::SWITCH_SIZE, {-Style::SPACE_L, 0.0f});
    UiText& text = CreateText(row.GetTransform(), "Label", label, Style::FONT_BODY, Style::TEXT,
                              ETextAlign::MiddleLeft);
    text.minFontSize = Style::FONT_CAPTION;
    // The right margin of 230 covers the switch's 150 plus SPACE_L on either side of it, so the
    // label ends 40 short of the track.
    RectTransform::Of(text.GetGameObject())
        .Stretch({Style::SPACE_L, 0.0f}, {Style::SPACE_L * 2.0f + Style::SWITCH_SIZE.x, 0.0f});
    return AddSwitch(row.GetGameObject(), track, isOn);
}

Toggle& UiBuilder::AddSwitch(GameObject& host, UiImage& track, bool isOn) {
    const float inset = 6.0f;
    // Leaves the same gap above and below the knob as at the track's ends: 84 less 12 gives a knob
    // of 72.
    const float knobSize = Style::SWITCH_SIZE.y - 2.0f * inset;
    UiImage& knob = CreateImage(track.GetTransform(), "Knob", Style::SURFACE, Style::RADIUS_PILL);
    knob.raycastTarget = false;
    // A shadow inside the inset, so it never rims the track.
    AddShadow(knob, 0.9f);
    knob.shadowSize = inset - 1.0f;
    knob.shadowOffset = {0.0f, -1.5f};
    RectTransform& knobRect = RectTransform::Of(knob.GetGameObject());
    // Fixes the knob's size and vertical centring; Toggle::ShowValue later overwrites the anchors,
    // the pivot and the x offset.
    knobRect.Place({0.0f, 0.5f}, {knobSize, knobSize});
    Toggle& toggle = host.AddComponent<Toggle>();
    toggle.targetGraphic = &knob;
    toggle.background = &track;
    toggle.knob = &knobRect;
    toggle.onColor = Style::SUCCESS;
    toggle.offColor = Style::TRACK;
    toggle.knobInset = inset;
    toggle.SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider& UiBuilder::CreateSlider(Transform& parent, const std::string& name, float value,
                                bool interactable, float width) {
    // With a handle the object is 72 tall to contain it; a display bar is only as tall as its 44
    // unit track.
    const float height = interactable ? Style::SLIDER_HANDLE : Style::SLIDER_HEIGHT;
    GameObject& object = CreateChild(parent, name);
    RectTransform::Of(object).Place({0.5f, 0.5f}, {width, height});
    // The object itself catches presses over the whole height, also beside the thin track.
    UiImage& hitArea = object.AddComponent<UiImage>();
    hitArea.SetColor(Style::CLEAR);

    UiImage& track = CreateImage(object.GetTransform(), "Track", Style::TRACK, Style::RADIUS_PILL);
    track.raycastTarget = false;
    RectTransform& trackRect = RectTransform::Of(track.GetGameObject());
    // Spans the full width through its anchors at a fixed height, centred vertically, so the track
    // follows when the object is resized.
    trackRect.anchorMin = {0.0f, 0.5f};
    trackRect.anchorMax = {1.0f, 0.5f};
    trackRect.sizeDelta = {0.0f, Style::SLIDER_HEIGHT};
    trackRect.anchoredPosition = {0.0f, 0.0f};

    // A child of the track, so its extent is relative to the track and not to the taller hit area.
    UiImage& fill = CreateImage(track.GetTransform(), "Fill", Style::PRIMARY, Style::RADIUS_PILL);
    fill.raycastTarget = false;
    RectTransform& fillRect = RectTransform::Of(fill.GetGameObject());

    Slider& slider = object.AddComponent<Slider>();
    slider.fillRect = &fillRect;
    slider.targetGraphic = &fill;
    slider.interactable = interactable;
    // A display bar keeps its colours: it is not a disabled control.
    slider.disabledTint = slider.normalTint;
    if (interactable) {
        UiImage& handle =
            CreateImage(object.GetTransform(), "Handle", Style::SURFACE, Style::RADIUS_PILL);
        handle.raycastTarget = false;
        handle.borderWidth = 5.0f;
        handle.borderColor = Style::PRIMARY;
        AddShadow(handle, 0.8f);
        RectTransform& handleRect = RectTransform::Of(handle.GetGameObject());
        handleRect.anchorMin = {0.0f, 0.5f};
        handleRect.anchorMax = {0.0f, 0.5f};
        handleRect.pivot = {0.5f, 0.5f};
        handleRect.sizeDelta = {Style::SLIDER_HANDLE, Style::SLIDER_HANDLE};
        slider.handleRect = &handleRect;
    }
    // Comes last, once the fill and any handle are attached, and announces nothing, since building
    // a slider is not a change of value.
    slider.SetValueWithoutNotify(value);
    return slider;
}

ScrollRect& UiBuilder::CreateScrollList(Transform& parent, const std::string& name, float spacing) {
    GameObject& object = CreateChild(parent, name);
    // Transparent, but it catches drags in the gaps between rows.
    UiImage& viewport = object.AddComponent<UiImage>();
    viewport.SetColor(Style::CLEAR);
    object.AddComponent<RectMask>();

    GameObject& content = CreateChild(object.GetTransform(), "Content");
    RectTransform& contentRect = RectTransform::Of(content);
    // Pinned to the viewport's top edge with the pivot on top, so a growing list extends downwards
    // and its first row stays put.
    contentRect.anchorMin = {0.0f, 1.0f};
    contentRect.anchorMax = {1.0f, 1.0f};
    contentRect.pivot = {0.5f, 1.0f};
    contentRect.sizeDelta = {0.0f, 0.0f};
    contentRect.anchoredPosition = {0.0f, 0.0f};
    VerticalLayoutGroup& list = content.AddComponent<VerticalLayoutGroup>();
    list.spacing = spacing;
    list.paddingTop = Style::SPACE_L;
    list.paddingBottom = Style::SPACE_L;
    list.paddingLeft = Style::SPACE_L;
    list.paddingRight = Style::SPACE_L;

    // A child of the viewport, not of the content, so the bar does not scroll away with the rows.
    UiImage& bar = CreateImage(object.GetTransform(), "Scrollbar", Style::CLEAR);
    RectTransform& barRect = RectTransform::Of(bar.GetGameObject());
    barRect.anchorMin = {1.0f, 0.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    barRect.pivot = {1.0f, 0.5f};
    // A transparent strip 36 wide, 8 in from the right edge and 48 shorter than the viewport.
    barRect.sizeDelta = {Style::SCROLLBAR_WIDTH * 3.0f, -2.0f * Style::SPACE_M};
    barRect.anchoredPosition = {-Style::SPACE_XS, 0.0f};
    UiImage& handle =
        CreateImage(bar.GetTransform(), "Handle", Style::TEXT_MUTED, Style::RADIUS_PILL);
    handle.SetAlpha(0.55f);
    RectTransform& handleRect = RectTransform::Of(handle.GetGameObject());
    // Takes 24 off the strip's 36, which leaves a handle SCROLLBAR_WIDTH wide inside the broader
    // strip.
    handleRect.sizeDelta = {-2.0f * Style::SCROLLBAR_WIDTH, 0.0f};
    Scrollbar& scrollbar = bar.GetGameObject().AddComponent<Scrollbar>();
    scrollbar.handleRect = &handleRect;
    scrollbar.targetGraphic = &handle;
    // Keeps the handle's colour the same when the bar is not interactable, as for the display
    // slider.
    scrollbar.disabledTint = scrollbar.normalTint;

    ScrollRect& scroll = object.AddComponent<ScrollRect>();
    scroll.content = &contentRect;
    scroll.verticalScrollbar = &scrollbar;
    return scroll;
}

RectTransform& UiBuilder::CreateRow(Transform& content, const std::string& name, float height,
                                    int columns, float spacing) {
    GameObject& object = CreateChild(content, name);
    RectTransform& rect = RectTransform::Of(object);
    // The row states only its height. Cells go under the returned rectangle's transform, where the
    // layout group arranges them.
    rect.sizeDelta = {0.0f, height};
    HorizontalLayoutGroup& row = object.AddComponent<HorizontalLayoutGroup>();
    row.columns = columns;
    row.spacing = spacing;
    return rect;
}

}  // namespace vistaloom
