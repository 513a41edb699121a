// Builds styled widgets in code, the way a screen's layout would be authored: each call creates
// an object (with a RectTransform) under `parent` and returns its main component. Place the result
// with RectTransform::Of(object).Place(...) or Stretch(...). Texts use FontLibrary's fonts.
//
// A screen: CreateCanvas once per layer (higher sortingOrder on top: popups over screens), one
// CreateEventSystem per world, widgets under the canvas's transform, and Canvas::DrawAll(world,
// renderer) in the draw hook. Show and hide a screen with SetActive on its root object; fade it
// with a CanvasGroup; listen to Button::onClick, Toggle/Slider/Scrollbar::onValueChanged and
// ScrollRect::onValueChanged.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace vistaloom {

class GameObject;
class Transform;
class World;

enum class EButtonStyle {
    Primary,    // filled blue, white label: the main action
    Secondary,  // white with a blue label and a soft border
    Accent,     // filled orange: rewards and adverts
    Round       // white circle for an icon (settings, back)
};

class UiBuilder {
public:
    static constexpr float SWITCH_ROW_HEIGHT = 140.0f;

    // A root canvas scaled from the reference screen, matching width (portrait phones).
    static Canvas& CreateCanvas(World& world, const std::string& name, int sortingOrder = 0);
    // The object that routes the pointer to every canvas.
    static EventSystem& CreateEventSystem(World& world);
    // An empty rectangle stretched over `parent`.
    static RectTransform& CreatePanel(Transform& parent, const std::string& name);
    // A plain or rounded colour rectangle stretched over `parent`.
    static UiImage& CreateImage(Transform& parent, const std::string& name, glm::vec4 color,
                                float cornerRadius = 0.0f);
    // A white rounded card with a soft shadow, stretched over `parent`.
    static UiImage& CreateCard(Transform& parent, const std::string& name);
    // A full-screen rectangle that catches every tap below what is drawn above it.
    static UiImage& CreateBlocker(Transform& parent, const std::string& name, glm::vec4 color);
    // A text stretched over `parent`, in the regular font (bold when `bold`).
    static UiText& CreateText(Transform& parent, const std::string& name, const std::string& text,
                              float size = Style::FONT_BODY, glm::vec4 color = Style::TEXT,
                              ETextAlign alignment = ETextAlign::MiddleCenter, bool bold = false);
    // A rounded button with a centred label (empty for icon buttons), BUTTON_HEIGHT tall and
    // `width` wide, centred in `parent`.
    static Button& CreateButton(Transform& parent, const std::string& name,
                                const std::string& label,
                                EButtonStyle style = EButtonStyle::Primary, float width = 560.0f);
    // An on/off switch of SWITCH_SIZE, centred in `parent`.
    static Toggle& CreateSwitch(Transform& parent, const std::string& name, bool isOn);
    // A soft row `width` wide, SWITCH_ROW_HEIGHT tall, with `label` on the left and a switch on
    // the right, centred in `parent`; a tap anywhere on the row flips the switch.
    static Toggle& CreateSwitchRow(Transform& parent, const std::string& name,
                                   const std::string& label, bool isOn, float width);
    // A pill-shaped bar with a fill, and a round handle when `interactable`, `width` wide.
    static Slider& CreateSlider(Transform& parent, const std::string& name, float value,
                                bool interactable, float width = 600.0f);
    // A vertically scrolling, clipped list stretched over `parent`; its content (a fitting
    // VerticalLayoutGroup, `spacing` apart) is ScrollRect::content, and a thin scroll bar on the
    // right edge is ScrollRect::verticalScrollbar.
    static ScrollRect& CreateScrollList(Transform& parent, const std::string& name,
                                        float spacing = Style::ROW_SPACING);
    // A row for a list: `height` tall, cells in `columns` equal slots, `spacing` apart.
    static RectTransform& CreateRow(Transform& content, const std::string& name, float height,
                                    int columns = 2, float spacing = Style::ROW_SPACING);

private:
    // Puts a knob on `track` and a toggle driving both on `host`, which takes the taps.
    static Toggle& AddSwitch(GameObject& host, UiImage& track, bool isOn);
};

}  // namespace vistaloom
