#include "app/autoplay_bot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/input/input_event.hpp"
#include "engine/input/input_state.hpp"
#include "engine/input/screen.hpp"
#include "engine/math/rotation.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "mypictures/my_pictures.hpp"
#include "mypictures/my_pictures_shelf.hpp"
#include "platform/desktop_review_service.hpp"
#include "platform/house_ad_network.hpp"
#include "popups/hint_ad_popup.hpp"
#include "popups/terms_of_use_popup.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom {
namespace {

// An angle in degrees folded to (-180, 180].
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Completion above which the puzzle pulls the last degrees in by itself.
constexpr float PULL_IN_COMPLETION = 0.99f;
// Turns smaller than this, degrees, are left alone.
constexpr float NEGLIGIBLE_DEGREES = 0.3f;
// Fraction of the screen a stroke may span.
constexpr float MAX_STROKE_SPAN = 0.8f;
// Seconds the cluster must hold still to count as caught up.
constexpr float STILL_SECONDS = 0.1f;
// Drags shorter than this, pixels, are not worth a stroke.
constexpr float MIN_DRAG_PIXELS = 0.5f;
// Seconds a popup takes to grow in before it is looked at.
constexpr float POPUP_SHOW_SECONDS = 0.4f;
// Real seconds the bot waits for the banner before it answers the terms (no fill: none comes).
constexpr float BANNER_WAIT_SECONDS = 2.0f;
// Real seconds the bot waits for a video after asking for it, and watches before photographing.
constexpr float VIDEO_WAIT_SECONDS = 2.0f;
constexpr float VIDEO_PICTURE_AFTER = 1.5f;
// Canvas units kept between a button scrolled into view and the list's edge.
constexpr float SCROLL_MARGIN = 24.0f;
// Share of the list's height one drag moves it at most, and drags before giving up.
constexpr float MAX_SCROLL_SHARE = 0.6f;
constexpr int MAX_SCROLLS = 40;
// Seconds the finger holds still before it lets go, so the list does not fling.
constexpr float HOLD_SECONDS = 0.15f;
// Seconds after the next tap by which a review card has come up, if one comes.
constexpr float REVIEW_SECONDS = 0.1f;

}  // namespace

AutoplayBot::~AutoplayBot() {
    PlayerInputs::OnWin.Remove(winHandle);
}

void AutoplayBot::Awake() {
    winHandle = PlayerInputs::OnWin.Add([this] { OnWon(); });
}

void AutoplayBot::Start() {
    if (playerInputs != nullptr) {
        StartCoroutine(Play());
    }
}

void AutoplayBot::OnDestroy() {
    PlayerInputs::OnWin.Remove(winHandle);
    winHandle = 0;
}

Coroutine AutoplayBot::Play() {
    if (adverts != nullptr) {
        StartCoroutine(PhotographBanner());
    }
    co_await AcceptTerms();
    while (true) {
        co_await WaitUntil([this] { return NewPictureOnScreen() || InterstitialOnScreen(); });
        if (InterstitialOnScreen()) {
            co_await CloseInterstitial();
            continue;
        }
        playedRoot = PlayerInputs::parent;
        TakeScreenshot("intro");
        co_await WaitForSeconds(LOOK_SECONDS);
        if (HintOffered()) {
            co_await BuyHint();
        }
        co_await SolveUntilWon();
        co_await WaitForSeconds(WIN_SEQUENCE_SECONDS);
        TakeScreenshot("won");
        if (ShouldShare()) {
            shared = true;
            co_await Tap(*shareButton);
            co_await WaitForSeconds(SHARE_SECONDS);
            TakeScreenshot("shared");
        }
        if (wins >= winsToPlay || nextButton == nullptr) {
            break;
        }
        int themeId = 0;
        int pictureId = 0;
        if (const std::optional<int> own = OwnPictureDue()) {
            co_await PlayOwnPictureFromGallery(*own);
        } else if (NextInOrder(themeId, pictureId) && GalleryVisitDue(themeId, pictureId)) {
            co_await PlayNextFromGallery(themeId, pictureId);
        } else {
            co_await Tap(*nextButton);
        }
        co_await DeclineReview();
    }
    done = true;
    if (quit) {
        quit();
    }
}

Coroutine AutoplayBot::AcceptTerms() {
    TermsOfUsePopup* terms = GetWorld().FirstComponent<TermsOfUsePopup>();
    if (terms == nullptr || terms->agreeToggle == nullptr || terms->ContinueButton == nullptr) {
        co_return;
    }
    // Looked at once it has grown in, and once the banner that comes a moment after the launch
    // is up: on a short screen the card moves clear of it, and a tap as it moves would miss.
    co_await WaitForSeconds(POPUP_SHOW_SECONDS);
    const float asked = Time::RealtimeSinceStartup();
    co_await WaitUntil([this, asked] {
        return adverts == nullptr || adverts->BannerShown() ||
               Time::RealtimeSinceStartup() - asked > BANNER_WAIT_SECONDS;
    });
    co_await WaitForNextFrame();
    TakeScreenshot("terms");
    co_await Tap(*terms->agreeToggle);
    co_await WaitUntil([terms] { return terms->ContinueButton->IsInteractable(); });
    co_await Tap(*terms->ContinueButton);
}

Coroutine AutoplayBot::CloseInterstitial() {
    co_await WaitUntil([this] { return adverts->InterstitialClose() != nullptr; });
    if (!interstitialPhotographed) {
        interstitialPhotographed = true;
        co_await WaitForNextFrame();  // drawn with its button
        TakeFirstScreenshot("advert-interstitial.png");
    }
    co_await Tap(*adverts->InterstitialClose());
    co_await WaitUntil([this] { return !InterstitialOnScreen(); });
}

Coroutine AutoplayBot::BuyHint() {
    hintBought = true;
    co_await Tap(*hintButton);
    // The first time, the explanation comes before the video.
    co_await WaitForSecondsRealtime(POPUP_SHOW_SECONDS);
    if (HintAdPopup* explanation = GetWorld().FirstComponent<HintAdPopup>()) {
        if (explanation->continueButton != nullptr) {
            co_await Tap(*explanation->continueButton);
        }
    }
    const float asked = Time::RealtimeSinceStartup();
    co_await WaitUntil([this, asked] {
        return adverts->Showing() == HouseAdNetwork::EShowing::RewardedVideo ||
               Time::RealtimeSinceStartup() - asked > VIDEO_WAIT_SECONDS;
    });
    if (adverts->Showing() != HouseAdNetwork::EShowing::RewardedVideo) {
        co_return;  // no video: the player is told so, and solves without the bar
    }
    co_await WaitForSecondsRealtime(VIDEO_PICTURE_AFTER);
    TakeFirstScreenshot("advert-rewarded-video.png");
    co_await WaitUntil([this] { return adverts->RewardedVideoFinish() != nullptr; });
    co_await Tap(*adverts->RewardedVideoFinish());
    co_await WaitUntil([this] {
        return completionBar != nullptr && completionBar->ActiveInHierarchy() &&
               adverts->Showing() == HouseAdNetwork::EShowing::Nothing;
    });
    co_await WaitForNextFrame();
    TakeFirstScreenshot("completion-bar.png");
}

Coroutine AutoplayBot::PhotographBanner() {
    co_await WaitUntil([this] { return adverts->BannerShown(); });
    co_await WaitForNextFrame();
    TakeFirstScreenshot("advert-banner.png");
}

Coroutine AutoplayBot::DeclineReview() {
    // The tap is seen in the next frame; the card comes up in the frame after. Real time: an
    // interstitial at the next picture's start stops the game's clock.
    co_await WaitForSecondsRealtime(REVIEW_SECONDS);
    const DesktopReviewService* review = GetWorld().FirstComponent<DesktopReviewService>();
    if (review == nullptr || !review->CardShown()) {
        co_return;
    }
    co_await WaitForSecondsRealtime(POPUP_SHOW_SECONDS);
    if (!reviewSeen) {
        reviewSeen = true;
        TakeScreenshot("review");
    }
    co_await Tap(review->NotNowButton());
}

bool AutoplayBot::ShouldShare() const {
    const Game* game = Game::instance;
    const bool lesson = game != nullptr && game->CurrentThemeId() == 0 &&
                        game->CurrentPictureId() < Game::LESSON_COUNT;
    return !shared && shareButton != nullptr && game != nullptr && !lesson &&
           !game->PlaysOwnPicture();
}

Coroutine AutoplayBot::SolveUntilWon() {
    const int winsBefore = wins;
    const CoroutineId strokes = StartCoroutine(Strokes());
    co_await WaitUntil([this, winsBefore] { return wins > winsBefore; });
    StopCoroutine(strokes);
    LiftFinger();
}

Coroutine AutoplayBot::Strokes() {
    co_await Grip(ScreenSize() * 0.5f);
    while (true) {
        co_await WaitUntilSettled();
        const glm::vec2 drag = PlanStroke();
        if (drag == glm::vec2(0.0f)) {
            continue;  // keep the finger still
        }
        co_await Grip(ScreenSize() * 0.5f - drag * 0.5f);
        co_await Stroke(drag);
    }
}

Coroutine AutoplayBot::WaitUntilSettled() {
    float waited = 0.0f;
    float still = 0.0f;
    const Transform* root = PlayerInputs::parent;
    glm::quat lastSeen = root != nullptr ? root->Rotation() : glm::quat(1, 0, 0, 0);
    do {
        co_await WaitForNextFrame();
        waited += Time::DeltaTime();
        root = PlayerInputs::parent;
        if (root == nullptr) {
            continue;
        }
        const glm::quat seen = root->Rotation();
        still = Angle(lastSeen, seen) < SETTLED_DEGREES ? still + Time::DeltaTime() : 0.0f;
        lastSeen = seen;
    } while (root == nullptr || (still < STILL_SECONDS && waited < MAX_SETTLE_SECONDS));
}

Coroutine AutoplayBot::Grip(glm::vec2 at) {
    co_await WaitForNextFrame();
    LiftFinger();
    co_await WaitForNextFrame();
    pointer = at;
    GetWorld().GetInput().Push(InputEvent::MouseMove(pointer));
    co_await WaitForNextFrame();
    GetWorld().GetInput().Push(InputEvent::MouseDown(0, pointer));
    held = true;
}

Coroutine AutoplayBot::Stroke(glm::vec2 drag) {
    const int frames =
        std::clamp(static_cast<int>(std::ceil(glm::length(drag) / MAX_PIXELS_PER_FRAME)),
                   MIN_STROKE_FRAMES, MAX_STROKE_FRAMES);
    const glm::vec2 step = drag / static_cast<float>(frames);
    for (int frame = 0; frame < frames; ++frame) {
        co_await WaitForNextFrame();
        pointer += step;
        GetWorld().GetInput().Push(InputEvent::MouseMove(pointer));
    }
}

Coroutine AutoplayBot::Tap(const Selectable& control) {
    // Where the control is now, in screen pixels: it may still be moving into place.
    const auto at = [&control] {
        const Canvas* canvas = control.GetGameObject().GetComponentInParent<Canvas>();
        const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
        return RectTransform::Of(control.GetGameObject()).Rect().Center() * scale;
    };
    InputState& input = GetWorld().GetInput();
    co_await WaitForNextFrame();
    pointer = at();
    input.Push(InputEvent::MouseMove(pointer));
    co_await WaitForNextFrame();
    input.Push(InputEvent::MouseDown(0, at()));
    co_await WaitForNextFrame();
    input.Push(InputEvent::MouseUp(0, at()));
}

Coroutine AutoplayBot::OpenGallery() {
    co_await Tap(*galleryButton);
    co_await WaitUntil([this] { return gallery->GetGameObject().ActiveInHierarchy(); });
    // Leaving for the gallery may bring an interstitial over it.
    co_await WaitForNextFrame();
    if (InterstitialOnScreen()) {
        co_await CloseInterstitial();
    }
    co_await WaitForNextFrame();  // laid out, its queued animations started
    co_await WaitUntil([this] { return !gallery->IsAnimating(); });
    if (screenshot) {
        char name[32];
        std::snprintf(name, sizeof name, "%03d-gallery.png", shots);
        ++shots;
        screenshot(name);
    }
}

Coroutine AutoplayBot::PlayOwnPictureFromGallery(int id) {
    ownPicturesTried.push_back(id);
    co_await OpenGallery();
    LevelButton* card = myPicturesShelf->CardOf(id);
    if (card == nullptr) {
        co_return;  // gone meanwhile: the next picture comes from next
    }
    co_await ScrollIntoView(card->GetGameObject());
    co_await Tap(*card->button);
}

Coroutine AutoplayBot::PlayNextFromGallery(int themeId, int pictureId) {
    co_await OpenGallery();
    const std::string& theme =
        (*Game::instance->sortedThemeConfigs)[static_cast<std::size_t>(themeId)].themeName;
    LevelButton& button = *gallery->ButtonOf(MenuUI::PictureKey(theme, pictureId));
    co_await ScrollIntoView(button.GetGameObject());
    co_await Tap(*button.button);
}

Coroutine AutoplayBot::ScrollIntoView(GameObject& target) {
    const Canvas* canvas = target.GetComponentInParent<Canvas>();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    for (int attempt = 0; attempt < MAX_SCROLLS; ++attempt) {
        const UiRect view = RectTransform::Of(galleryList->GetGameObject()).Rect();
        const UiRect rect = RectTransform::Of(target).Rect();
        // Canvas units the content must move up: a button below the view needs the finger up.
        float shift = 0.0f;
        if (rect.min.y < view.min.y) {
            shift = view.min.y - rect.min.y + SCROLL_MARGIN;
        } else if (rect.max.y > view.max.y) {
            shift = view.max.y - rect.max.y - SCROLL_MARGIN;
        } else {
            co_return;
        }
        const float most = MAX_SCROLL_SHARE * view.Size().y;
        const float pixels = std::clamp(shift, -most, most) * scale;
        co_await Grip(view.Center() * scale - glm::vec2(0.0f, pixels * 0.5f));
        co_await Stroke({0.0f, pixels});
        co_await WaitForSeconds(HOLD_SECONDS);
        LiftFinger();
        co_await WaitUntil([this] { return !galleryList->Motion().IsMoving(); });
    }
}

bool AutoplayBot::NextInOrder(int& themeId, int& pictureId) const {
    const Game* game = Game::instance;
    if (game == nullptr || game->RandomLevels()) {
        return false;
    }
    const auto& themes = *game->sortedThemeConfigs;
    themeId = game->CurrentThemeId();
    pictureId = game->CurrentPictureId() + 1;
    while (themeId < static_cast<int>(themes.size()) &&
           pictureId >=
               static_cast<int>(themes[static_cast<std::size_t>(themeId)].pictures.size())) {
        ++themeId;
        pictureId = 0;
    }
    return themeId < static_cast<int>(themes.size());
}

std::optional<int> AutoplayBot::OwnPictureDue() const {
    const Game* game = Game::instance;
    if (myPictures == nullptr || myPicturesShelf == nullptr || galleryButton == nullptr ||
        gallery == nullptr || galleryList == nullptr || game == nullptr ||
        !galleryButton->GetGameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    for (const MyPicture& picture : myPictures->Pictures()) {
        if (!picture.finished && std::find(ownPicturesTried.begin(), ownPicturesTried.end(),
                                           picture.id) == ownPicturesTried.end()) {
            return picture.id;
        }
    }
    return std::nullopt;
}

bool AutoplayBot::GalleryVisitDue(int themeId, int pictureId) const {
    if (galleryButton == nullptr || gallery == nullptr || galleryList == nullptr ||
        freePlayWins == 0 || freePlayWins % PICTURES_PER_GALLERY_VISIT != 0) {
        return false;
    }
    const Game& game = *Game::instance;
    const ThemeConfig& theme = (*game.sortedThemeConfigs)[static_cast<std::size_t>(themeId)];
    if (gallery->IsBuilt()) {
        const LevelButton* button =
            gallery->ButtonOf(MenuUI::PictureKey(theme.themeName, pictureId));
        return button != nullptr && button->Enabled() &&
               !button->prerequisiteIcon->GetGameObject().ActiveSelf();
    }
    // Not built yet: it will be built from the record.
    return game.PlayerData().OpensOnPlainTap(theme, pictureId);
}

void AutoplayBot::OnWon() {
    if (done) {
        return;
    }
    ++wins;
    const Game* game = Game::instance;
    if (game != nullptr &&
        !(game->CurrentThemeId() == 0 && game->CurrentPictureId() < Game::LESSON_COUNT)) {
        ++freePlayWins;
    }
    const float seconds =
        game != nullptr ? Time::TimeSinceStart() - game->TimeFromGameStart() : 0.0f;
    const std::optional<int> own = myPictures != nullptr ? myPictures->PlayingId() : std::nullopt;
    char line[128];
    if (own) {
        ownPicturesTried.push_back(*own);
        std::snprintf(line, sizeof line, "won mypicture=%d seconds=%.2f", *own, seconds);
    } else {
        std::snprintf(line, sizeof line, "won theme=%d picture=%d seconds=%.2f",
                      game != nullptr ? game->CurrentThemeId() : -1,
                      game != nullptr ? game->CurrentPictureId() : -1, seconds);
    }
    std::ostream& out = output != nullptr ? *output : std::cout;
    out << line << std::endl;
}

bool AutoplayBot::NewPictureOnScreen() const {
    const Transform* root = PlayerInputs::parent;
    return root != nullptr && root != playedRoot && !playerInputs->IsInIntro() &&
           !playerInputs->IsWon();
}

bool AutoplayBot::InterstitialOnScreen() const {
    return adverts != nullptr && adverts->Showing() == HouseAdNetwork::EShowing::Interstitial;
}

bool AutoplayBot::HintOffered() const {
    return adverts != nullptr && hintButton != nullptr && !hintBought &&
           hintButton->GetGameObject().ActiveInHierarchy() && hintButton->IsInteractable();
}

glm::vec2 AutoplayBot::PlanStroke() const {
    const glm::vec3 euler = EulerAngles(PlayerInputs::parent->Rotation());
    const float ex = Signed(euler.x);
    const float ey = Signed(euler.y);
    if (PlayerInputs::GetCompletionPercentage({euler.x, euler.y}) > PULL_IN_COMPLETION) {
        return glm::vec2(0.0f);
    }
    const glm::vec2 degreesPerPixel = DegreesPerPixel();
    const glm::vec2 screen = ScreenSize();

    // Turning about the vertical axis first, then about the horizontal one, undoes the tilt
    // exactly (orientation = Y * X * roll), so free play does one axis per stroke.
    glm::vec2 drag{0.0f};
    // A turn about the vertical axis too small to make a stroke of leaves the other axis to do:
    // choosing it anyway planned no stroke at all, and the bot stood still by an unsolved picture.
    const float horizontalPixels = std::abs(ey) / degreesPerPixel.x;
    const bool horizontal =
        std::abs(ey) >= NEGLIGIBLE_DEGREES && horizontalPixels >= MIN_DRAG_PIXELS;
    switch (playerInputs->Mode()) {
        case EInputsMode::Normal: {
            const float across = ey / degreesPerPixel.x;
            // A turn too small to drag leaves the other axis to do: waiting on it never ends.
            if (horizontal && std::abs(across) >= MIN_DRAG_PIXELS) {
                drag.x = across;
            } else {
                drag.y = -ex / degreesPerPixel.y;
            }
            break;
        }
        case EInputsMode::LockY:
            drag.x = ey / degreesPerPixel.x;
            break;
        case EInputsMode::LockX:
            drag.y = -ex / degreesPerPixel.y;
            break;
        case EInputsMode::SynchronizeAxes: {
            // Only vertical minus horizontal counts: a diagonal stroke, up and to the left.
            const float amount = -ex / (2.0f * degreesPerPixel.y);
            drag = {-amount * screen.x / screen.y, amount};
            break;
        }
    }
    const float length = glm::length(drag);
    if (length < MIN_DRAG_PIXELS) {
        return glm::vec2(0.0f);
    }
    const float maxLength = MAX_STROKE_SPAN * std::min(screen.x, screen.y);
    return length > maxLength ? drag * (maxLength / length) : drag;
}

glm::vec2 AutoplayBot::DegreesPerPixel() const {
    const float dt = Time::FixedDeltaTime();
    // The player's sensitivity scales every drag, so the strokes are planned with it.
    const float turnFactor =
        playerInputs != nullptr ? playerInputs->speed * playerInputs->turnSensitivity : 1.0f;
    const float perAxisUnit =
        InputState::AXIS_SCALE * dt * dt * PlayerInputs::SENSITIVITY * turnFactor;
    const glm::vec2 screen = ScreenSize();
    return {perAxisUnit / screen.x, perAxisUnit / screen.y};
}

void AutoplayBot::LiftFinger() {
    if (held) {
        GetWorld().GetInput().Push(InputEvent::MouseUp(0, pointer));
        held = false;
    }
}

void AutoplayBot::TakeFirstScreenshot(const char* fileName) {
    if (screenshot) {
        screenshot(fileName);
    }
}

void AutoplayBot::TakeScreenshot(const char* what) {
    if (!screenshot) {
        return;
    }
    const Game* game = Game::instance;
    const std::optional<int> own = myPictures != nullptr ? myPictures->PlayingId() : std::nullopt;
    char name[96];
    if (own) {
        std::snprintf(name, sizeof name, "%03d-%s-mypicture%d.png", shots, what, *own);
    } else {
        std::snprintf(name, sizeof name, "%03d-%s-theme%d-picture%d.png", shots, what,
                      game != nullptr ? game->CurrentThemeId() : -1,
                      game != nullptr ? game->CurrentPictureId() : -1);
    }
    ++shots;
    screenshot(name);
}

}  // namespace vistaloom
