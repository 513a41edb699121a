// The desktop browser: hands the address to the system's URL opener through SDL.
#pragma once

#include "platform/browser.hpp"

namespace vistaloom {

class SdlBrowser : public Browser {
public:
    // Opens the page; a refusal is logged with SDL's reason.
    void OpenUrl(const std::string& address) override;
};

}  // namespace vistaloom
