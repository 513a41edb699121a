// Opens web pages in a new tab of the browser the game runs in, without handing that tab a way
// back into the game's page.
#pragma once

#include "platform/browser.hpp"

namespace vistaloom {

class WebBrowser : public Browser {
public:
    void OpenUrl(const std::string& address) override;
};

}  // namespace vistaloom
