// The store's in-app review prompt as the game sees it: ask for a review flow (it completes with
// a ticket, or an error code), then launch the flow with that ticket (it completes once the
// prompt is done with, or with an error code). The game never learns whether the player rated.
// Both operations complete on the main thread; timed sequences wait on them.
// Implementations: DesktopReviewService (desktop) and FakeReviewService (tests).
#pragma once

#include <memory>
#include <optional>

#include "engine/core/async_operation.hpp"

namespace vistaloom {

enum class EReviewErrorCode {
    NoError = 0,
    // The store cannot show a prompt now (no store, no account, no network).
    ServiceUnavailable = 1,
    // A launch without a ticket, or with one used already.
    InvalidRequest = 2,
    // A prompt is already being shown.
    FlowInProgress = 3,
};

// The code's name, as the log shows it ("InvalidRequest"); "Unknown" outside the enumeration.
const char* ReviewErrorName(EReviewErrorCode code);

// Permission to show the prompt once.
struct ReviewTicket {
    int id = 0;
};

// One request or launch; done once the service completed it.
class ReviewOperation : public AsyncOperation {
public:
    bool IsDone() const override { return done; }
    EReviewErrorCode Error() const { return error; }
    // The ticket a request completed with (none for a launch or a failure).
    const std::optional<ReviewTicket>& Ticket() const { return ticket; }

    // Called by the service, once.
    void Complete(EReviewErrorCode code, std::optional<ReviewTicket> result = std::nullopt);

private:
    bool done = false;
    EReviewErrorCode error = EReviewErrorCode::NoError;
    std::optional<ReviewTicket> ticket;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;

    // Asks for a review flow; completes with a ticket or an error.
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    // Shows the prompt for `ticket` (none: an invalid request); completes when it is done with.
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(
        std::optional<ReviewTicket> ticket) = 0;
};

}  // namespace vistaloom
