/*
 * Queues each callback beside a lasting record of its request, then answers the whole queue with
 * one result.
 */
#include "platform/fake_share_sheet.hpp"

namespace vistaloom {

void FakeShareSheet::Share(const ShareRequest& request, ShareCallback onResult) {
    requests.push_back(request);
    pending.push_back(std::move(onResult));
}

int FakeShareSheet::Answer(EShareResult result, const std::string& shareTarget) {
    std::vector<ShareCallback> answering;
    // Swapped out first, so a share begun inside a callback waits for the next Answer.
    answering.swap(pending);
    for (const ShareCallback& callback : answering) {
        callback(result, shareTarget);
    }
    return static_cast<int>(answering.size());
}

}  // namespace vistaloom
