#include "platform/overlay_toast.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/safe_area.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_builder.hpp"

namespace vistaloom {
namespace {

constexpr glm::vec4 PILL_COLOR{0.11f, 0.12f, 0.17f, 0.9f};
constexpr float FONT_SIZE = Style::FONT_BODY + 4.0f;
constexpr float MAX_TEXT_WIDTH = 820.0f;
constexpr glm::vec2 PADDING{Style::SPACE_L + 8.0f, Style::SPACE_M + 4.0f};
// Above the bottom banner and the win panel's buttons, over the lower edge of the picture; the
// buttons take more of a landscape screen's height.
constexpr float HEIGHT_PORTRAIT = 0.34f;
constexpr float HEIGHT_LANDSCAPE = 0.4f;
// Width and height weigh alike against a reference turned with the screen, so the message has
// the same size for the same screen in either orientation.
constexpr float MATCH_WIDTH_OR_HEIGHT = 0.5f;

// Canvas units kept between the pill and a control.
constexpr float CONTROL_GAP = Style::SPACE_S;

// Screen rectangles, pixels, of the controls a tap would reach now that reach into the band from
// `left` to `right`: interactable, and what the pointer finds at their centre.
std::vector<UiRect> PressableControls(World& world, float left, float right) {
    std::vector<UiRect> found;
    world.ForEachComponent<Selectable>([&](Selectable& control) {
        if (!control.IsInteractable()) {
            return;
        }
        const Canvas* canvas = control.GetGameObject().GetComponentInParent<Canvas>();
        if (canvas == nullptr) {
            return;
        }
        const UiRect units = RectTransform::Of(control.GetGameObject()).Rect();
        const UiRect rect{units.min * canvas->ScaleFactor(), units.max * canvas->ScaleFactor()};
        if (rect.max.x <= left || rect.min.x >= right) {
            return;
        }
        const GameObject* hit = EventSystem::Raycast(world, rect.Center()).object;
        if (hit != nullptr && hit->GetComponentInParent<Selectable>() == &control) {
            found.push_back(rect);
        }
    });
    return found;
}

}  // namespace

OverlayToast& OverlayToast::Create(World& world) {
    Canvas& canvas = UiBuilder::CreateCanvas(world, "Toast", SORTING_ORDER);
    GameObject& root = canvas.GetGameObject();
    OverlayToast& toast = root.AddComponent<OverlayToast>();
    toast.scaler = root.GetComponent<CanvasScaler>();
    toast.scaler->matchWidthOrHeight = MATCH_WIDTH_OR_HEIGHT;
    toast.group = &root.AddComponent<CanvasGroup>();
    toast.group->blocksRaycasts = false;
    toast.group->alpha = 0.0f;

    UiImage& pill =
        UiBuilder::CreateImage(canvas.GetTransform(), "Pill", PILL_COLOR, Style::RADIUS_PILL);
    pill.raycastTarget = false;
    pill.shadowSize = Style::SHADOW_SIZE;
    pill.shadowOffset = Style::SHADOW_OFFSET;
    pill.shadowColor = Style::SHADOW;
    toast.pill = &RectTransform::Of(pill.GetGameObject());
    toast.pill->pivot = {0.5f, 0.5f};
    toast.pill->anchoredPosition = {0.0f, 0.0f};

    toast.text =
        &UiBuilder::CreateText(pill.GetTransform(), "Message", "", FONT_SIZE, Style::TEXT_ON_COLOR);
    RectTransform::Of(toast.text->GetGameObject()).Stretch(PADDING, PADDING);
    pill.GetGameObject().SetActive(false);
    return toast;
}

void OverlayToast::Show(const std::string& message) {
    text->SetText(message);
    shownFor = 0.0f;
    group->alpha = 1.0f;
    pill->GetGameObject().SetActive(true);
    FitPill();
    KeepClearOfControls();
}

std::string OverlayToast::Shown() const {
    return shownFor >= 0.0f ? text->Text() : std::string();
}

float OverlayToast::Opacity() const {
    return shownFor >= 0.0f ? group->alpha : 0.0f;
}

void OverlayToast::Update() {
    const glm::vec2 portrait = Style::REFERENCE_RESOLUTION;
    const bool landscape = Screen::Width() > Screen::Height();
    scaler->referenceResolution = landscape ? glm::vec2(portrait.y, portrait.x) : portrait;
    pill->anchorMin = pill->anchorMax = {0.5f, landscape ? HEIGHT_LANDSCAPE : HEIGHT_PORTRAIT};
    if (shownFor < 0.0f) {
        return;
    }
    shownFor += Time::UnscaledDeltaTime();
    const float fading = shownFor - HOLD_SECONDS;
    if (fading >= FADE_SECONDS) {
        shownFor = -1.0f;
        group->alpha = 0.0f;
        pill->GetGameObject().SetActive(false);
        return;
    }
    group->alpha = fading > 0.0f ? 1.0f - fading / FADE_SECONDS : 1.0f;
    FitPill();
    KeepClearOfControls();
}

void OverlayToast::FitPill() {
    // A message that fits on one line is never wrapped, whatever rounding the layout meets.
    glm::vec2 needed = text->PreferredSize();
    text->wrap = needed.x > MAX_TEXT_WIDTH;
    if (text->wrap) {
        needed = text->PreferredSize(MAX_TEXT_WIDTH);
    }
    pill->sizeDelta = glm::vec2(std::min(needed.x, MAX_TEXT_WIDTH), needed.y) + PADDING * 2.0f;
}

void OverlayToast::KeepClearOfControls() {
    const glm::vec2 screen(static_cast<float>(Screen::Width()),
                           static_cast<float>(Screen::Height()));
    const float scale = scaler->ScaleFactor(screen);
    const glm::vec2 size = pill->sizeDelta * scale;
    const float gap = CONTROL_GAP * scale;
    const float usual = pill->anchorMin.y * screen.y;
    const std::vector<UiRect> controls = PressableControls(
        GetWorld(), screen.x * 0.5f - size.x * 0.5f - gap, screen.x * 0.5f + size.x * 0.5f + gap);
    const auto clear = [&](float centre) {
        const float low = centre - size.y * 0.5f - gap;
        const float high = centre + size.y * 0.5f + gap;
        return std::none_of(controls.begin(), controls.end(), [&](const UiRect& control) {
            return control.max.y > low && control.min.y < high;
        });
    };
    // The usual height, or just above or below a control, the nearest that is clear.
    std::vector<float> heights{usual};
    for (const UiRect& control : controls) {
        heights.push_back(control.max.y + gap + size.y * 0.5f);
        heights.push_back(control.min.y - gap - size.y * 0.5f);
    }
    const float lowest = SafeArea::BottomInset() + size.y * 0.5f + gap;
    const float highest = screen.y - size.y * 0.5f - gap;
    float chosen = usual;
    float distance = std::numeric_limits<float>::max();
    for (const float height : heights) {
        if (height >= lowest && height <= highest && std::abs(height - usual) < distance &&
            clear(height)) {
            chosen = height;
            distance = std::abs(height - usual);
        }
    }
    pill->anchoredPosition.y = (chosen - usual) / scale;
}

}  // namespace vistaloom
