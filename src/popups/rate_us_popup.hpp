// Asks the store's review prompt twice per installation: after the win at which the stored
// played counter stands at 10 and after the one at 50. A ticket is requested right after that
// win; the prompt is launched when the player next moves on to another picture (OnNext), once,
// with whatever ticket there is then. Errors are logged by name; a launch that went through logs
// "Launch DONE". Nothing is stored: a run that ends before the next picture loses that prompt.
//
// Not a popup of the popup manager. The scene adds Init to the win listeners after the played
// counter is raised (the Game controller's ordered list), and sets the review service.
#pragma once

#include <optional>

#include "engine/core/coroutine.hpp"
#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"
#include "platform/review_service.hpp"

namespace vistaloom {

class RateUsPopup : public Component {
public:
    // Played counts after whose win the prompt is asked for.
    static constexpr int FIRST_REVIEW_COUNT = 10;
    static constexpr int SECOND_REVIEW_COUNT = 50;
    static constexpr const char* LAUNCH_DONE = "Launch DONE";

    // The review service (the scene sets it; none: nothing is asked).
    ReviewService* reviewManager = nullptr;

    ~RateUsPopup() override;

    // A win: at the review counts, requests a ticket and waits for the next move on.
    void Init();
    // The next move on: launches the prompt once.
    void Launch();

    // The ticket in hand (none before a request completes and after every launch).
    const std::optional<ReviewTicket>& PlayReviewInfo() const { return runtime.playReviewInfo; }

protected:
    void OnDestroy() override;

private:
    Coroutine RequestReviewInfo();
    Coroutine LaunchReview();
    void StopListeningToNext();

    struct Runtime {
        std::optional<ReviewTicket> playReviewInfo;
        EventHandle nextHandle = 0;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
