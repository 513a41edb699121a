/*
 * Create builds a small canvas once, and Update then polls MyPictures every frame: without an
 * import it hides the pill and empties the bar, with one it shows the pill and moves the fill. The
 * amount shown is a smoothed value that chases the larger of the real progress and a creep based
 * on time. MyPictures is held by a plain pointer, so it must live as long as the view updates.
 */
#include "mypictures/import_progress_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/ui_builder.hpp"
#include "mypictures/my_pictures.hpp"

namespace vistaloom {
namespace {

constexpr glm::vec4 PILL_COLOR{0.11f, 0.12f, 0.17f, 0.9f};
constexpr glm::vec4 TRACK_COLOR{1.0f, 1.0f, 1.0f, 0.25f};
constexpr glm::vec2 PILL_SIZE{760.0f, 190.0f};
// Near the top, clear of the toast low in the middle.
constexpr float PILL_FROM_TOP = 150.0f;
// Width and height weigh alike against a reference turned with the screen, as the toast's do.
constexpr float MATCH_WIDTH_OR_HEIGHT = 0.5f;
constexpr float BAR_HEIGHT = 18.0f;
constexpr float BAR_INSET = 60.0f;

}  // namespace

ImportProgressView& ImportProgressView::Create(World& world, const MyPictures& pictures) {
    Canvas& canvas = UiBuilder::CreateCanvas(world, "Import Progress", SORTING_ORDER);
    GameObject& root = canvas.GetGameObject();
    root.AddComponent<CanvasGroup>().blocksRaycasts = false;
    ImportProgressView& view = root.AddComponent<ImportProgressView>();
    view.pictures = &pictures;
    view.scaler = root.GetComponent<CanvasScaler>();
    view.scaler->matchWidthOrHeight = MATCH_WIDTH_OR_HEIGHT;

    UiImage& pill =
        UiBuilder::CreateImage(canvas.GetTransform(), "Pill", PILL_COLOR, Style::RADIUS_LARGE);
    pill.raycastTarget = false;
    pill.shadowSize = Style::SHADOW_SIZE;
    pill.shadowOffset = Style::SHADOW_OFFSET;
    pill.shadowColor = Style::SHADOW;
    RectTransform::Of(pill.GetGameObject()).Place({0.5f, 1.0f}, PILL_SIZE, {0.0f, -PILL_FROM_TOP});
    view.pill = &pill.GetGameObject();

    UiText& message = UiBuilder::CreateText(pill.GetTransform(), "Message", MESSAGE,
                                            Style::FONT_BODY, Style::TEXT_ON_COLOR);
    message.raycastTarget = false;
    RectTransform::Of(message.GetGameObject()).Stretch({BAR_INSET, 70.0f}, {BAR_INSET, 20.0f});

    UiImage& track =
        UiBuilder::CreateImage(pill.GetTransform(), "Track", TRACK_COLOR, Style::RADIUS_PILL);
    track.raycastTarget = false;
    RectTransform& trackRect = RectTransform::Of(track.GetGameObject());
    trackRect.Stretch({BAR_INSET, 0.0f}, {BAR_INSET, 0.0f});
    // Both vertical anchors sit on the pill's bottom edge, so sizeDelta.y is the track's height
    // itself. These lines follow Stretch because they replace part of its layout and keep its side
    // insets.
    trackRect.anchorMin.y = trackRect.anchorMax.y = 0.0f;
    trackRect.pivot = {0.5f, 0.0f};
    trackRect.sizeDelta.y = BAR_HEIGHT;
    trackRect.anchoredPosition = {0.0f, 40.0f};

    UiImage& bar =
        UiBuilder::CreateImage(track.GetTransform(), "Fill", Style::PRIMARY, Style::RADIUS_PILL);
    bar.raycastTarget = false;
    view.fill = &RectTransform::Of(bar.GetGameObject());
    // The fill's right edge is an anchor within the track, so a value of 0.25 covers a quarter of
    // its width and no pixel width is needed.
    view.fill->anchorMax.x = 0.0f;
    pill.GetGameObject().SetActive(false);
    return view;
}

bool ImportProgressView::Shown() const {
    return pill->ActiveSelf();
}

void ImportProgressView::Update() {
    // Checked every frame, so a turned screen swaps the reference's sides at once.
    const glm::vec2 portrait = Style::REFERENCE_RESOLUTION;
    scaler->referenceResolution =
        Screen::Width() > Screen::Height() ? glm::vec2(portrait.y, portrait.x) : portrait;
    const std::optional<float> progress = pictures->ImportProgress();
    if (!progress) {
        // The pill goes as soon as no import is left, even if the bar has not caught up. Both
        // counters restart, so the next import begins with an empty bar and a fresh creep.
        pill->SetActive(false);
        filled = 0.0f;
        shownSeconds = 0.0f;
        return;
    }
    pill->SetActive(true);
    shownSeconds += Time::UnscaledDeltaTime();
    // Rises quickly, then flattens below CREEP_LIMIT: after 2 seconds it is 0.6 * (1 - 1/e), about
    // 0.38, and after 4 seconds about 0.52.
    const float creep = CREEP_LIMIT * (1.0f - std::exp(-shownSeconds / CREEP_SECONDS));
    // At 60 frames a second the bar covers 6/60, a tenth of the remaining distance, each frame.
    // The cap matters for frames longer than a sixth of a second, which would otherwise carry it
    // past its target.
    const float step = std::min(1.0f, FOLLOW_RATE * Time::UnscaledDeltaTime());
    filled += (std::max(*progress, creep) - filled) * step;
    fill->anchorMax.x = filled;
}

}  // namespace vistaloom
