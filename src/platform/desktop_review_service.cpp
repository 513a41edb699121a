/*
 * Builds a rating card on its own overlay canvas and answers review requests and launches through
 * shared operations. Issued tickets and refused launches queue in `due`, which Update empties once
 * a frame, so callers hold their operation before it completes. An accepted launch skips that
 * queue: its operation waits in `shownFor` until a button or the back key reaches CloseCard. A
 * caller requests first, takes the ticket from the completed operation, then launches with it.
 */
#include "platform/desktop_review_service.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/reduced_motion.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/fit_above_banner.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/ui_builder.hpp"
#include "platform/browser.hpp"

namespace vistaloom {
namespace {

constexpr float CARD_WIDTH = 880.0f;
// The rows in BuildCard sit at fixed offsets from the top, so moving or adding one means
// revisiting this height.
constexpr float CARD_HEIGHT = 852.0f;
constexpr float PADDING = Style::SPACE_XL;
constexpr float DIM_ALPHA = 0.55f;
constexpr float GROW_SECONDS = 0.2f;
constexpr const char* ICON_FONT = "MaterialIcons-Regular.ttf";
constexpr const char* STAR = "\xEE\xA0\xB8";

// `top` counts downwards from the parent's top edge. The stars, 130 high at PADDING, end at
// PADDING + 130, which leaves 20 units before the question at PADDING + 150.
void PlaceFromTop(GameObject& object, glm::vec2 size, float top) {
    RectTransform::Of(object).Place({0.5f, 1.0f}, size, {0.0f, -top});
}

}  // namespace

DesktopReviewService& DesktopReviewService::Create(World& world, DesktopReviewSettings settings) {
    Canvas& canvas = UiBuilder::CreateCanvas(world, "Review Card", SORTING_ORDER);
    DesktopReviewService& service = canvas.GetGameObject().AddComponent<DesktopReviewService>();
    service.settings = std::move(settings);
    service.scaler = canvas.GetGameObject().GetComponent<CanvasScaler>();
    service.BuildCard();
    return service;
}

void DesktopReviewService::BuildCard() {
    Transform& canvas = GetTransform();
    UiImage& dim = UiBuilder::CreateBlocker(canvas, "Review", Style::DIM);
    dim.SetAlpha(DIM_ALPHA);
    // The dimming layer is the parent of the whole card, so switching it alone shows or hides
    // everything, while the opening animation scales only `face`.
    card = &dim.GetGameObject();
    // The card keeps above the banner and shrinks to fit a short screen.
    RectTransform& room = UiBuilder::CreatePanel(dim.GetTransform(), "Room");
    room.GetGameObject().AddComponent<FitAboveBanner>().contentSize = {CARD_WIDTH, CARD_HEIGHT};
    UiImage& cardFace = UiBuilder::CreateCard(room.GetTransform(), "Card");
    RectTransform::Of(cardFace.GetGameObject()).Place({0.5f, 0.5f}, {CARD_WIDTH, CARD_HEIGHT});
    face = &cardFace.GetTransform();
    Transform& at = cardFace.GetTransform();
    const float width = CARD_WIDTH - 2.0f * PADDING;

    UiText& stars = UiBuilder::CreateText(
        at, "Stars", std::string(STAR) + STAR + STAR + STAR + STAR, 110.0f, Style::ACCENT);
    stars.font = FontLibrary::Get(ICON_FONT);
    stars.wrap = false;
    PlaceFromTop(stars.GetGameObject(), {width, 130.0f}, PADDING);
    UiText& question = UiBuilder::CreateText(at, "Question", QUESTION, Style::FONT_HEADING,
                                             Style::TEXT, ETextAlign::MiddleCenter, true);
    question.minFontSize = Style::FONT_BUTTON;
    PlaceFromTop(question.GetGameObject(), {width, 96.0f}, PADDING + 150.0f);
    UiText& ask = UiBuilder::CreateText(at, "Ask", ASK, Style::FONT_BODY, Style::TEXT_MUTED);
    ask.minFontSize = Style::FONT_CAPTION;
    PlaceFromTop(ask.GetGameObject(), {width, 130.0f}, PADDING + 260.0f);

    rate = &UiBuilder::CreateButton(at, "Rate Button", RATE, EButtonStyle::Accent, width);
    PlaceFromTop(rate->GetGameObject(), {width, Style::BUTTON_HEIGHT}, PADDING + 420.0f);
    notNow =
        &UiBuilder::CreateButton(at, "Not Now Button", NOT_NOW, EButtonStyle::Secondary, width);
    PlaceFromTop(notNow->GetGameObject(), {width, Style::BUTTON_HEIGHT},
                 PADDING + 420.0f + Style::BUTTON_HEIGHT + Style::SPACE_M);
    // Both buttons complete the launch with NoError, so the caller cannot tell a rating from a
    // refusal.
    rate->onClick.Add([this] {
        if (settings.browser != nullptr) {
            settings.browser->OpenUrl(settings.storePageAddress);
        }
        CloseCard();
    });
    notNow->onClick.Add([this] { CloseCard(); });
    card->SetActive(false);
}

std::shared_ptr<ReviewOperation> DesktopReviewService::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    // Ids count up from 1 and stay in the set until a launch spends them, so several tickets may
    // be outstanding at once.
    unusedTickets.insert(++lastTicket);
    due.push_back({operation, EReviewErrorCode::NoError, ReviewTicket{lastTicket}});
    return operation;
}

std::shared_ptr<ReviewOperation> DesktopReviewService::LaunchReviewFlow(
    std::optional<ReviewTicket> ticket) {
    auto operation = std::make_shared<ReviewOperation>();
    // Tested before the ticket is touched: a launch refused because the card is up leaves its
    // ticket unused for a later try.
    if (CardShown()) {
        due.push_back({operation, EReviewErrorCode::FlowInProgress, std::nullopt});
        return operation;
    }
    // The erase both checks and spends the ticket. Launching with ticket 1 removes it and returns
    // 1; a second launch with ticket 1 gets 0 and ends as InvalidRequest.
    if (!ticket || unusedTickets.erase(ticket->id) == 0) {
        due.push_back({operation, EReviewErrorCode::InvalidRequest, std::nullopt});
        return operation;
    }
    shownFor = operation;
    card->SetActive(true);
    if (ReducedMotion::IsOn()) {
        // Full size is set explicitly because an earlier launch may have left the face at another
        // scale.
        face->SetLocalScale(glm::vec3(1.0f));
    } else {
        face->SetLocalScale(glm::vec3(0.9f, 0.9f, 1.0f));
        Sequence::Play(this, Tween::Scale(*face, glm::vec3(1.0f), GROW_SECONDS));
    }
    return operation;
}

bool DesktopReviewService::CardShown() const {
    return card != nullptr && card->ActiveSelf();
}

void DesktopReviewService::CloseCard() {
    card->SetActive(false);
    if (shownFor) {
        // The member is emptied before Complete runs, and the card is already hidden, so a new
        // launch made during completion is accepted and its operation is not overwritten.
        std::exchange(shownFor, nullptr)->Complete(EReviewErrorCode::NoError);
    }
}

void DesktopReviewService::Update() {
    // Tall phones match the width; anything less tall than 16:9 the height, so the card fits.
    const float height = static_cast<float>(Screen::Height());
    const float width = static_cast<float>(Screen::Width());
    if (scaler != nullptr) {
        // A 1080 by 1440 screen has ratio 1.33, below 1.78, and gets 1 (height); 1080 by 2400 has
        // 2.22 and gets 0 (width).
        scaler->matchWidthOrHeight = height / width < 16.0f / 9.0f ? 1.0f : 0.0f;
    }
    // The back key dismisses the card, as it does a store's dialog, and goes no further.
    if (CardShown() && Input::BackKeyDown()) {
        Input::UseBackKey();
        CloseCard();
    }
    // The queue is taken out before the loop because a completion may call back into this service
    // and add entries; those wait for the next Update instead of disturbing the iteration.
    std::vector<Due> now = std::move(due);
    due.clear();
    for (Due& each : now) {
        each.operation->Complete(each.error, each.ticket);
    }
}

}  // namespace vistaloom
