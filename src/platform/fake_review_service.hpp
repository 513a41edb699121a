// Test double of the review service: records every request and launch, answers with the
// scripted error codes, and completes each operation at once or, with `holdOperations`, when
// the test calls CompletePending.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/review_service.hpp"

namespace vistaloom {

class FakeReviewService : public ReviewService {
public:
    // What the next requests and launches complete with.
    EReviewErrorCode requestError = EReviewErrorCode::NoError;
    EReviewErrorCode launchError = EReviewErrorCode::NoError;
    bool holdOperations = false;

    // Requests made so far, and the ticket each launch came with, in order.
    int requests = 0;
    std::vector<std::optional<ReviewTicket>> launches;

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(std::optional<ReviewTicket> ticket) override;
    // Completes the held operations, oldest first.
    void CompletePending();

private:
    struct Pending {
        std::shared_ptr<ReviewOperation> operation;
        EReviewErrorCode error;
        std::optional<ReviewTicket> ticket;
    };
    void Finish(Pending pending);

    std::vector<Pending> pending;
};

}  // namespace vistaloom
