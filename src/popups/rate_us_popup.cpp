/*
 * Runs the review prompt in two coroutines joined by a stored ticket: Init starts the request and
 * listens for OnNext, and Launch uses whatever ticket has arrived by then.
 */
#include "popups/rate_us_popup.hpp"

#include "engine/core/log.hpp"
#include "game/game.hpp"

namespace vistaloom {

RateUsPopup::~RateUsPopup() {
    StopListeningToNext();
}

// The OnNext listener captures this, so it must be removed before the component goes. The
// destructor repeats the call, which does nothing once the handle is 0.
void RateUsPopup::OnDestroy() {
    StopListeningToNext();
}

void RateUsPopup::Init() {
    const Game* game = Game::instance;
    if (game == nullptr || reviewManager == nullptr) {
        return;
    }
    const int played = game->PlayerData().playerStats.LevelsPlayedCount();
    if (played != FIRST_REVIEW_COUNT && played != SECOND_REVIEW_COUNT) {
        return;
    }
    StartCoroutine(RequestReviewInfo());
    // A handle of 0 means not listening; the test keeps a second Init from adding a second
    // listener.
    if (runtime.nextHandle == 0) {
        runtime.nextHandle = Game::OnNext.Add([this] { Launch(); });
    }
}

void RateUsPopup::Launch() {
    StopListeningToNext();
    StartCoroutine(LaunchReview());
}

Coroutine RateUsPopup::RequestReviewInfo() {
    const std::shared_ptr<ReviewOperation> request = reviewManager->RequestReviewFlow();
    co_await WaitUntilDone(request);
    if (request->Error() != EReviewErrorCode::NoError) {
        LogError(ReviewErrorName(request->Error()));
        co_return;
    }
    runtime.playReviewInfo = request->Ticket();
}

Coroutine RateUsPopup::LaunchReview() {
    const std::shared_ptr<ReviewOperation> launch =
        reviewManager->LaunchReviewFlow(runtime.playReviewInfo);
    co_await WaitUntilDone(launch);
    // Dropped whether or not the launch succeeded, so a ticket is not used twice.
    runtime.playReviewInfo.reset();
    if (launch->Error() != EReviewErrorCode::NoError) {
        LogError(ReviewErrorName(launch->Error()));
    } else {
        Log(LAUNCH_DONE);
    }
}

void RateUsPopup::StopListeningToNext() {
    if (runtime.nextHandle != 0) {
        Game::OnNext.Remove(runtime.nextHandle);
        runtime.nextHandle = 0;
    }
}

}  // namespace vistaloom
