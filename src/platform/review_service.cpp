/*
 * Turns review error codes into names for the log and records how a review operation ended.
 */
#include "platform/review_service.hpp"

namespace vistaloom {

const char* ReviewErrorName(EReviewErrorCode code) {
    switch (code) {
        case EReviewErrorCode::NoError:
            return "NoError";
        case EReviewErrorCode::ServiceUnavailable:
            return "ServiceUnavailable";
        case EReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case EReviewErrorCode::FlowInProgress:
            return "FlowInProgress";
    }
    return "Unknown";
}

// Stores the error and ticket together with done, so whoever sees IsDone turn true can read both.
void ReviewOperation::Complete(EReviewErrorCode code, std::optional<ReviewTicket> result) {
    done = true;
    error = code;
    ticket = result;
}

}  // namespace vistaloom
