// The share sheet's test double: records every request and answers the pending ones when the
// test says how they went.
#pragma once

#include <vector>

#include "platform/share_sheet.hpp"

namespace vistaloom {

class FakeShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request, ShareCallback onResult) override;

    // Every request so far, oldest first.
    const std::vector<ShareRequest>& Requests() const { return requests; }
    // Answers every pending request with `result`; returns how many.
    int Answer(EShareResult result, const std::string& shareTarget = "");

private:
    std::vector<ShareRequest> requests;
    std::vector<ShareCallback> pending;
};

}  // namespace vistaloom
