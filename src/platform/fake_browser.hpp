// Test double of the browser: keeps every address it was asked to open, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/browser.hpp"

namespace vistaloom {

class FakeBrowser : public Browser {
public:
    void OpenUrl(const std::string& address) override { opened.push_back(address); }

    // Every address asked for so far, oldest first.
    std::vector<std::string> opened;
};

}  // namespace vistaloom
