/*
 * Settles every operation through one shared step, which either completes it before the caller has
 * it or parks it with its outcome until the test releases it.
 */
#include "platform/fake_review_service.hpp"

#include <utility>

namespace vistaloom {

std::shared_ptr<ReviewOperation> FakeReviewService::RequestReviewFlow() {
    ++requests;
    auto operation = std::make_shared<ReviewOperation>();
    std::optional<ReviewTicket> ticket;
    if (requestError == EReviewErrorCode::NoError) {
        // The ticket carries the running request count, and a failed request still uses up a
        // number.
        ticket = ReviewTicket{requests};
    }
    Finish({operation, requestError, ticket});
    return operation;
}

std::shared_ptr<ReviewOperation> FakeReviewService::LaunchReviewFlow(
    std::optional<ReviewTicket> ticket) {
    launches.push_back(ticket);
    auto operation = std::make_shared<ReviewOperation>();
    Finish({operation, launchError, std::nullopt});
    return operation;
}

void FakeReviewService::CompletePending() {
    // Taken out first, so an operation parked by a completion handler waits for the next call.
    std::vector<Pending> held = std::move(pending);
    pending.clear();
    for (Pending& each : held) {
        each.operation->Complete(each.error, each.ticket);
    }
}

void FakeReviewService::Finish(Pending each) {
    if (holdOperations) {
        pending.push_back(std::move(each));
    } else {
        each.operation->Complete(each.error, each.ticket);
    }
}

}  // namespace vistaloom
