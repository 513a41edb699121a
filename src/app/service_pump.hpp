// Runs the desktop services once per frame from inside the scene, so web completions and
// analytics delivery happen on the main thread alongside the game. Each rebuilt scene gets its
// own pump; the services it drives outlive them all.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class DesktopServices;

class ServicePump : public Component {
public:
    // The services to run (set by the app; must outlive the scene).
    DesktopServices* services = nullptr;

protected:
    void Update() override;
};

}  // namespace vistaloom
