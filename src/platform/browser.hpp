// Opens a web page in the system's browser. The game does not learn whether the page opened:
// a failure is only logged.
// Implementations: SdlBrowser (desktop) and FakeBrowser (tests).
#pragma once

#include <string>

namespace vistaloom {

class Browser {
public:
    virtual ~Browser() = default;

    // Asks the system to show the page at `address` (an http(s) address from the settings).
    virtual void OpenUrl(const std::string& address) = 0;
};

}  // namespace vistaloom
