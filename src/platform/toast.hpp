// Short messages for the player ("picture shared", "Connection failed"): shown for about two
// seconds over everything, then gone. Every caller uses the one short duration.
// Implementations: OverlayToast (desktop, drawn by the UI) and FakeToast (records, for tests).
#pragma once

#include <string>

namespace vistaloom {

class Toast {
public:
    virtual ~Toast() = default;

    // Shows `message`, replacing any message still on screen.
    virtual void Show(const std::string& message) = 0;
};

}  // namespace vistaloom
